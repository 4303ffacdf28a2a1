// A button raises Click with itself as sender, and a disabled one raises none,
// whoever presses it.

#include "platform/Button.h"
#include "platform/TextBlock.h"
#include "platform/ToggleButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bexaro::platform {
namespace {

using testing::ElementsAre;

TEST(Button, DisabledButtonRaisesNoClick) {
    const auto button = std::make_shared<Button>();
    std::vector<std::shared_ptr<Object>> senders;
    // Records the sender of each click, so the list shows both how many were raised and by which
    // object.
    button->Click([&](const std::shared_ptr<Object>& sender, const RoutedEventArgs&) { senders.push_back(sender); });

    button->IsEnabled(false);
    // Invoke reports whether the press took effect, so a refusal shows in its result as well as in
    // the empty list.
    EXPECT_FALSE(button->Invoke());
    EXPECT_THAT(senders, testing::IsEmpty());

    button->IsEnabled(true);
    EXPECT_TRUE(button->Invoke());
    // Stops the test here on a wrong size, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], button);
}

TEST(Button, NotifiesOnlyRealEnabledChanges) {
    Button button;
    std::vector<Property> changes;
    button.PropertyChanged([&](FrameworkElement&, Property property) { changes.push_back(property); });
    // A new button is already enabled, so this changes nothing and is missing from the expected
    // list.
    button.IsEnabled(true);
    button.IsEnabled(false);
    button.Content(u"7");
    EXPECT_THAT(changes, ElementsAre(Property::IsEnabled, Property::Content));
}

// Every setter given the value it already holds notifies nobody, whichever
// way the value arrives.
TEST(Properties, SettingTheSameValueNotifiesNobody) {
    ToggleButton toggle;
    TextBlock text;
    std::vector<Property> changes;
    const auto record = [&](FrameworkElement&, Property property) { changes.push_back(property); };
    // The subscriptions need names: a discarded one would remove its handler at once and the list
    // would stay empty. Both feed one list, which keeps the order across the two elements.
    const EventSubscription toggleWatch = toggle.SubscribePropertyChanged(record);
    const EventSubscription textWatch = text.SubscribePropertyChanged(record);
    toggle.Content(u"A");
    toggle.Content(u"A");
    // The Assign functions are a second way in for a value and must make the same comparison as
    // the setters.
    toggle.AssignContent(u"A");
    toggle.IsChecked(true);
    toggle.IsChecked(true);
    text.Text(u"12");
    text.Text(u"12");
    text.AssignText(u"12");
    text.Text(u"13");
    // Nine calls give four entries: Content for A, IsChecked for true, then Text for 12 and again
    // for 13. The last shows that a real change still notifies after the repeats.
    EXPECT_THAT(changes, ElementsAre(Property::Content, Property::IsChecked, Property::Text, Property::Text));
}

TEST(Properties, ASubscriberHearsOnlyThePropertyItAskedFor) {
    ToggleButton toggle;
    int checks = 0;
    {
        const EventSubscription watch = toggle.SubscribePropertyChanged(Property::IsChecked, [&] { ++checks; });
        toggle.Content(u"B");
        toggle.IsEnabled(false);
        toggle.IsChecked(true);
        EXPECT_EQ(checks, 1);
    }
    // The subscription went with its owner.
    toggle.IsChecked(false);
    // The toggle did go from true to false just above, so a handler still attached would have made
    // this 2.
    EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace bexaro::platform

// A button raises Click with itself as sender, and a disabled one raises none,
// whoever presses it.

#include "platform/Button.h"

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
    button->Click([&](const std::shared_ptr<Object>& sender, const RoutedEventArgs&) { senders.push_back(sender); });

    button->IsEnabled(false);
    EXPECT_FALSE(button->Invoke());
    EXPECT_THAT(senders, testing::IsEmpty());

    button->IsEnabled(true);
    EXPECT_TRUE(button->Invoke());
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], button);
}

TEST(Button, NotifiesOnlyRealEnabledChanges) {
    Button button;
    std::vector<Property> changes;
    button.PropertyChanged([&](FrameworkElement&, Property property) { changes.push_back(property); });
    button.IsEnabled(true);
    button.IsEnabled(false);
    button.Content(u"7");
    EXPECT_THAT(changes, ElementsAre(Property::IsEnabled, Property::Content));
}

}  // namespace
}  // namespace bexaro::platform

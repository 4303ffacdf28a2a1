// Events: handlers run in the order they were added, each add gives its own
// token, and a handler added during a raise still runs in that raise.

#include "platform/Event.h"

#include "platform/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Event, RunsHandlersInOrderWithDistinctTokens) {
    Event<int> event;
    std::vector<std::string> calls;
    const EventToken first = event.Add([&](int value) { calls.push_back("first " + std::to_string(value)); });
    const EventToken second = event.Add([&](int value) {
        calls.push_back("second " + std::to_string(value));
        if (value == 1) event.Add([&](int) { calls.push_back("added"); });
    });
    EXPECT_NE(first, second);
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "added"));
    EXPECT_EQ(event.Count(), 3u);
}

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
}  // namespace platform

// Events: handlers run in the order they were added, each add gives its own
// token, and a handler added during a raise still runs in that raise.

#include "platform/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform

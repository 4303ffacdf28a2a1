// Events: handlers run in the order they were added, each add gives its own
// token, and raising stays safe while handlers come and go, which is what
// pages that appear, leave and die in the middle of a key rely on.

#include "platform/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bexaro::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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
    calls.clear();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 2", "second 2", "added"));
}

// Many adds from inside a handler make the handler list grow and move while
// that handler still runs; the sanitizer build catches any read of the old storage.
TEST(Event, HandlerThatAddsManyHandlersKeepsRunningSafely) {
    Event<> event;
    std::string captured = "a long string that lives in the handler's own storage";
    std::string seen;
    int added = 0;
    event.Add([&, captured] {
        for (int i = 0; i < 100; ++i) event.Add([&] { ++added; });
        seen = captured;
    });
    event.Raise();
    EXPECT_EQ(seen, captured);
    EXPECT_EQ(added, 100);
}

TEST(Event, RemovedHandlersNoLongerRun) {
    Event<> event;
    std::vector<std::string> calls;
    const EventToken first = event.Add([&] { calls.push_back("first"); });
    event.Add([&] { calls.push_back("second"); });
    event.Remove(first);
    event.Remove(first);  // a second removal is harmless
    event.Remove(12345);  // so is an unknown token
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("second"));
}

TEST(Event, HandlerMayRemoveItselfAndLaterHandlersDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken self = 0, later = 0;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);
        event.Remove(later);
    });
    later = event.Add([&] { calls.push_back("later"); });
    event.Add([&] { calls.push_back("last"); });
    event.Raise();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("self", "last", "last"));
}

TEST(Event, SubscriptionRemovesItsHandlerWhenDestroyed) {
    Event<> event;
    int calls = 0;
    {
        const EventSubscription subscription = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, SubscriptionMayOutliveItsEvent) {
    EventSubscription subscription;
    {
        Event<> event;
        subscription = event.Subscribe([] {});
    }
    subscription.Reset();  // must not touch the destroyed event
    EXPECT_FALSE(subscription);
}

TEST(Event, MovedSubscriptionRemovesOnce) {
    Event<> event;
    int calls = 0;
    EventSubscription moved;
    {
        EventSubscription original = event.Subscribe([&] { ++calls; });
        moved = std::move(original);
    }
    event.Raise();
    moved.Reset();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// A handler that destroys the object owning the event (a page closed by one of
// its own keys) must finish without touching freed memory.
TEST(Event, HandlerMayDestroyTheEventItIsRaisedFrom) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    event->Add([&] {
        calls.push_back("destroying");
        event.reset();
    });
    event->Add([&] { calls.push_back("after"); });
    event->Raise();
    EXPECT_THAT(calls, ElementsAre("destroying", "after"));
    EXPECT_EQ(event, nullptr);
}

TEST(Event, NewEventHasNoHandlers) {
    Event<int> event;
    EXPECT_TRUE(event.Empty());
    std::vector<int> calls;
    event.Raise(1);
    EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace bexaro::platform

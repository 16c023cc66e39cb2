/*
 * Checks how an event calls its handlers and how long a handler stays attached. Tests add lambdas
 * with Add, raise the event and compare what the lambdas wrote down. The returned Subscription
 * holds the connection: destroying or resetting it detaches the handler, so a test keeps it in a
 * local for as long as calls are expected.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ruckus {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<int> calls;
    auto first = event.Add([&](int v) { calls.push_back(v * 10 + 1); });
    auto second = event.Add([&](int v) { calls.push_back(v * 10 + 2); });
    event.Raise(4);
    EXPECT_EQ(calls, (std::vector<int>{41, 42}));
}

TEST(EventTest, SubscriptionDisconnectsWhenDestroyed) {
    Event<> event;
    int calls = 0;
    {
        auto sub = event.Add([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<> event;
    std::vector<int> calls;
    std::optional<Subscription> second;
    auto first = event.Add([&] {
        calls.push_back(1);
        // Detaches the second handler while Raise is still under way, so 2 is missing even from
        // the first raise.
        second.reset();
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(EventTest, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    Event<> event;
    int late = 0;
    Subscription lateSub;
    auto first = event.Add([&] {
        // True only in the first raise, so exactly one late handler is added and the second raise
        // leaves late at 1.
        if (!lateSub.Connected()) {
            lateSub = event.Add([&] { ++late; });
        }
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription sub;
    {
        Event<> event;
        sub = event.Add([] {});
    }
    sub.Reset();
    EXPECT_FALSE(sub.Connected());
}

} // namespace
} // namespace ruckus

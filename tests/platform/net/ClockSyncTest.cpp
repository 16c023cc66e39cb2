#include "platform/net/ClockSync.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(ClockSync, TakesTheOffsetOfTheShortestRoundTrip) {
    ClockSync clock;
    // The server runs 100 s ahead. The first answer came back slowly and one-sidedly: its
    // estimate is 40 ms off. The second had a short, even round trip.
    clock.AddSample(10.000, 110.090, 10.100);
    EXPECT_NEAR(clock.NetworkTime(10.100), 110.140, 1e-9);
    clock.AddSample(10.200, 110.201, 10.202);
    // Corrections are slewed: after 1 s at 10 % the whole 40 ms difference is gone.
    EXPECT_NEAR(clock.NetworkTime(11.202), 111.202, 1e-9);
}

TEST(ClockSync, SlewsSmallCorrectionsAndJumpsLargeOnes) {
    ClockSync clock;
    clock.AddSample(0.0, 50.001, 0.002);
    EXPECT_NEAR(clock.NetworkTime(1.0), 51.0, 1e-9);
    clock.AddSample(1.0, 50.99, 1.0); // a shorter trip: the server is 10 ms behind the estimate
    const double before = clock.NetworkTime(1.0);
    const double after = clock.NetworkTime(1.001);
    EXPECT_NEAR(before, 51.0, 1e-9);
    EXPECT_GT(after, before);
    EXPECT_NEAR(after - before, 0.001 * 0.9, 1e-9);

    clock.AddSample(2.0, 500.0, 2.0); // the server restarted with another zero
    EXPECT_NEAR(clock.NetworkTime(2.0), 500.0, 1e-9);
}

TEST(ClockSync, ReadsZeroUntilSynchronisedAndIgnoresImpossibleSamples) {
    ClockSync clock;
    EXPECT_EQ(clock.NetworkTime(5.0), 0.0);
    clock.AddSample(2.0, 10.0, 1.0);
    EXPECT_FALSE(clock.Synchronised());
    clock.AddSample(1.0, 10.0, 1.5);
    EXPECT_TRUE(clock.Synchronised());
    EXPECT_NEAR(clock.RoundTrip(), 0.5, 1e-9);
}

} // namespace
} // namespace ruckus

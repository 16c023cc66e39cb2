/*
 * Compares the clients' reading of the server's time over loopback: three settled clients must
 * agree with the server and each other, and one client's reading must start at zero and never step
 * back.
 */
#include "LoopbackRig.h"

#include "platform/net/MonotonicClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

TEST(RoomServerClock, ClientsAgreeWithEachOtherAndTheServerWithinFiveMilliseconds) {
    LoopbackRig rig;
    std::vector<NetClient*> clients{&rig.Connected("a"), &rig.Connected("b"), &rig.Connected("c")};
    // The first second of pings is the burst that settles the clock.
    const double settled = MonotonicClock::Seconds() + 1.2;
    // A round can end before its millisecond of waiting is up, so the default limit of 5000 rounds
    // might run out before 1.2 seconds have passed.
    ASSERT_TRUE(rig.StepUntil([&] { return MonotonicClock::Seconds() > settled; }, 100000));

    // No round is stepped between these reads, but the tolerance still has to cover the time they
    // take.
    const double server = rig.Server().Time();
    std::vector<double> times;
    for (NetClient* client : clients) {
        times.push_back(client->Time());
    }
    for (const double time : times) {
        EXPECT_NEAR(time, server, 0.005);
        EXPECT_NEAR(time, times.front(), 0.005);
    }
    EXPECT_LT(clients.front()->PingMs(), 50);
}

TEST(RoomServerClock, ReadsZeroUntilTheFirstAnswerAndNeverRunsBackwards) {
    LoopbackRig rig;
    NetClient& client = rig.AddClient("a");
    EXPECT_EQ(client.Time(), 0.0);
    ASSERT_TRUE(rig.StepUntil([&] { return client.Time() > 0; }));
    double previous = client.Time();
    for (int step = 0; step < 300; ++step) {
        rig.Step();
        const double now = client.Time();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
} // namespace ruckus

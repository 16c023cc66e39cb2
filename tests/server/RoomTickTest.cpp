#include "ClientRecorder.h"
#include "LoopbackRig.h"

#include "platform/net/MonotonicClock.h"
#include "platform/net/NetStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace ruckus {
namespace {

/// Three members of one room, each streaming its own character. The server holds the receivers'
/// samples for the room's tick; `deadlineSeconds` bounds how long.
struct StreamingRoom {
    explicit StreamingRoom(double deadlineSeconds) : rig(Options(deadlineSeconds)) {
        members[0] = &rig.InNewRoom("first", "Room");
        members[1] = &rig.InRoom("second", "Room");
        members[2] = &rig.InRoom("third", "Room");
        for (size_t index = 0; index < members.size(); ++index) {
            characters[index] = *members[index]->Spawn("Character", {}, {}, 0, {});
            samples.push_back(members[index]->StreamReceived.Add(
                [this, index](const StreamSample&) { received[index] += 1; }));
        }
        EXPECT_TRUE(rig.StepUntil([&] {
            return members[0]->FindObject(characters[2]) != nullptr &&
                   members[2]->FindObject(characters[0]) != nullptr;
        }));
    }

    static ServerOptions Options(double deadlineSeconds) {
        ServerOptions options = LoopbackRig::TestOptions();
        options.tickDeadlineSeconds = deadlineSeconds;
        return options;
    }

    /// The member sends one sample of its character at once.
    void Sample(size_t member) {
        NetStream stream;
        stream.Send(Vector3(1, 2, 3));
        ASSERT_TRUE(members[member]->SendStream(characters[member], stream.TakePayload()));
        members[member]->Flush();
    }

    /// Makes every member count as streaming: each new streamer's sample reaches the server
    /// before those of the members already streaming, so no tick goes out short of one.
    void StartStreaming() {
        for (size_t newcomer = 0; newcomer < members.size(); ++newcomer) {
            const std::array<int, 3> before = received;
            Sample(newcomer);
            rig.StepFor(3);
            for (size_t member = 0; member < newcomer; ++member) {
                Sample(member);
            }
            ASSERT_TRUE(rig.StepUntil([&] {
                for (size_t member = 0; member <= newcomer; ++member) {
                    if (received[member] - before[member] != static_cast<int>(newcomer)) {
                        return false;
                    }
                }
                return true;
            })) << "a tick of "
                << newcomer + 1 << " streaming members never went out";
        }
        received = {};
    }

    LoopbackRig rig;
    std::array<NetClient*, 3> members{};
    std::array<int32_t, 3> characters{};
    std::array<int, 3> received{};
    std::vector<Subscription> samples;
};

TEST(RoomServerTick, GivesEveryMemberOfARoomTheSamePhaseAndRoomsDifferentOnes) {
    LoopbackRig rig;
    NetClient& firstHost = rig.InNewRoom("first host", "First");
    NetClient& firstGuest = rig.InRoom("first guest", "First");
    NetClient& secondHost = rig.InNewRoom("second host", "Second");
    NetClient& thirdHost = rig.InNewRoom("third host", "Third");

    const double first = firstHost.CurrentRoom()->streamPhase;
    const std::array<double, 3> phases{first, secondHost.CurrentRoom()->streamPhase,
                                       thirdHost.CurrentRoom()->streamPhase};
    EXPECT_EQ(firstGuest.CurrentRoom()->streamPhase, first);
    for (size_t index = 0; index < phases.size(); ++index) {
        EXPECT_GE(phases[index], 0.0);
        EXPECT_LT(phases[index], 1.0);
        for (size_t other = 0; other < index; ++other) {
            // Well apart, not merely different: rooms a hair apart would still tick together.
            const double apart = std::abs(phases[index] - phases[other]);
            EXPECT_GT(std::min(apart, 1 - apart), 0.1) << index << " and " << other;
        }
    }
    // The stream tick turns over at the room's phase of each period.
    EXPECT_EQ(firstHost.StreamTick(10), static_cast<int64_t>(std::floor(firstHost.Time() * 10 - first)));
}

TEST(RoomServerTick, HoldsATickUntilEveryStreamingMemberSentItsSample) {
    StreamingRoom room(30);
    room.StartStreaming();

    room.Sample(0);
    room.Sample(1);
    room.rig.StepFor(20);
    EXPECT_EQ(room.received, (std::array<int, 3>{0, 0, 0})) << "went out before the tick was complete";

    room.Sample(2);
    ASSERT_TRUE(room.rig.StepUntil([&] { return room.received == std::array<int, 3>{2, 2, 2}; }));
}

TEST(RoomServerTick, SendsAHeldTickAtItsDeadlineAndThenStopsWaitingForTheSilentMember) {
    StreamingRoom room(1.0);
    room.StartStreaming();

    room.Sample(0);
    room.Sample(1);
    room.rig.StepFor(5);
    EXPECT_EQ(room.received, (std::array<int, 3>{0, 0, 0})) << "the third member's sample is due";
    ASSERT_TRUE(room.rig.StepUntil([&] {
        return room.received == std::array<int, 3>{1, 1, 2};
    })) << "a tick waited beyond its deadline";
    // The wait counts as time in the server, from the samples' arrival.
    EXPECT_GE(room.rig.Server().Stats().relayP99Micros, 500000);

    // The silent member no longer counts: the next tick goes out as soon as the others sent.
    room.received = {};
    room.Sample(0);
    room.Sample(1);
    ASSERT_TRUE(room.rig.StepUntil([&] { return room.received == std::array<int, 3>{1, 1, 2}; }, 20));
}

TEST(RoomServerTick, CountsAMemberOnceWhenItsSamplesOfATickFillSeveralPackets) {
    StreamingRoom room(30);
    std::vector<int32_t> crates;
    for (int count = 0; count < 5; ++count) {
        crates.push_back(*room.members[0]->Spawn("Crate", {}, {}, 0, {}));
    }
    ASSERT_TRUE(room.rig.StepUntil([&] { return room.members[1]->FindObject(crates.back()) != nullptr; }));
    room.StartStreaming();

    // The last member's samples come last and take two packets; the tick is whole with the first.
    room.Sample(1);
    room.Sample(2);
    room.Sample(0);
    for (const int32_t crate : crates) {
        ASSERT_TRUE(room.members[0]->SendStream(crate, std::vector<uint8_t>(250, 7)));
    }
    room.members[0]->Flush();
    const int all = 2 + static_cast<int>(crates.size());
    ASSERT_TRUE(room.rig.StepUntil(
        [&] {
            return room.received == std::array<int, 3>{2, all, all};
        },
        200))
        << "the samples of the second packet were held for the next tick";
}

TEST(RoomServerTick, AcknowledgementsRideInTheTicksDatagramsEachWay) {
    StreamingRoom room(30);
    // The clock's first pings, a burst of datagrams of their own, are over.
    const double settled = MonotonicClock::Seconds() + 1.2;
    room.rig.StepUntil([&] { return MonotonicClock::Seconds() >= settled; });
    room.StartStreaming();
    const auto sentBy = [&](size_t member) { return room.members[member]->LinkTraffic().datagramsSent; };
    const uint64_t memberBefore = sentBy(0);
    const uint64_t serverBefore = room.rig.Server().Stats().datagramsSent;

    // Every member sends a reliable call with each sample: a datagram of acknowledgements for
    // each would double what both sides send.
    constexpr int Ticks = 10;
    for (int tick = 1; tick <= Ticks; ++tick) {
        for (size_t member = 0; member < room.members.size(); ++member) {
            ASSERT_TRUE(
                room.members[member]->SendRpc(room.characters[member], "Tick", RpcTarget::Others, {tick}));
            room.Sample(member);
        }
        ASSERT_TRUE(room.rig.StepUntil([&] { return room.received == std::array<int, 3>{2, 2, 2}; }));
        room.received = {};
        const double next = MonotonicClock::Seconds() + 0.05;
        room.rig.StepUntil([&] { return MonotonicClock::Seconds() >= next; });
    }

    EXPECT_LE(sentBy(0) - memberBefore, static_cast<uint64_t>(Ticks + 2));
    EXPECT_LE(room.rig.Server().Stats().datagramsSent - serverBefore, static_cast<uint64_t>(3 * Ticks + 6));
}

TEST(RoomServerTick, AMemberLeavingCompletesTheTickItWasAwaitedIn) {
    StreamingRoom room(30);
    room.StartStreaming();

    room.Sample(0);
    room.Sample(1);
    room.rig.StepFor(5);
    room.members[2]->LeaveRoom();
    ASSERT_TRUE(room.rig.StepUntil([&] { return room.received[0] == 1 && room.received[1] == 1; }, 200));
}

} // namespace
} // namespace ruckus

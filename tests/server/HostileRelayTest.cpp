/*
 * Floods a room from one of its own members and checks that the server bounds what it stores and
 * what it relays for that member. The fixture seats the attacker in the room "Honest" and waits
 * until an honest client sees its character, so the crafted calls name an object that exists. Each
 * test builds one packet of repeated calls up front, sends it raw from inside DuringAttack and
 * lets the rig run on before it measures. Buffered calls are judged by the room's cache, large
 * ones by what an honest client received.
 */
#include "Frames.h"
#include "HostileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::Repeated;

/// A member of the honest players' room that calls as fast as it can.
class HostileRelay : public test::HostileFixture {
protected:
    // The options pass through to the base because the server reads them before the attacker
    // connects, so a derived fixture can tighten a limit only here.
    explicit HostileRelay(ServerOptions options = GenerousBudgets())
        : HostileFixture(std::move(options)),
          attacker(rig.Connected("attacker", "v1", false, HostileAddress)) {
        attacker.JoinRoom("Honest");
        EXPECT_TRUE(rig.StepUntil([&] { return attacker.State() == ClientState::Joined; }));
        attackerCharacter = *attacker.Spawn("Character", {}, {}, 0, {});
        EXPECT_TRUE(rig.StepUntil([&] { return honest.first.FindObject(attackerCharacter) != nullptr; }));
    }

    // Looks at the server's own room, not a client's copy of it. The room must still exist, since
    // the result of FindRoom is dereferenced at once.
    const Room& HonestRoom() { return *rig.Server().FindRoom("v1", "Honest"); }

    NetClient& attacker;
    int32_t attackerCharacter = 0;
};

struct CacheFloodCase {
    const char* name;
    /// Texts of 1000 bytes at most each buffered call carries, and their length.
    size_t texts;
    size_t textBytes;
    /// Calls sent, so many a packet.
    int calls;
    // The count of calls sent grows by whole packets, so `calls` should be a multiple of this:
    // 20000 / 100 makes 200 packets and 200 / 8 makes 25.
    int perPacket;
};

class BufferedCallFlood : public HostileRelay, public testing::WithParamInterface<CacheFloodCase> {};

TEST_P(BufferedCallFlood, KeepsTheCacheWithinItsBoundsAndNeverRefusesAnotherPlayersSpawn) {
    const CacheFloodCase& flood = GetParam();
    const std::vector<NetValue> args(flood.texts, std::string(flood.textBytes, 'x'));
    const std::vector<uint8_t> packet =
        Repeated(wire::Rpc{attackerCharacter, "Sync", RpcTarget::AllBuffered, args, 0},
                 static_cast<size_t>(flood.perPacket));
    int sent = 0;
    DuringAttack(
        [&] {
            if (sent < flood.calls) {
                attacker.SendRawPacket(wire::ReliableChannel, packet);
                sent += flood.perPacket;
            }
        },
        [&] { return sent >= flood.calls; });
    // Calls still on their way when the last packet was sent must reach the cache before its usage
    // is read.
    rig.StepFor(200);

    const Room& room = HonestRoom();
    const size_t attackerActor = static_cast<size_t>(attacker.LocalPlayer()->actorNumber);
    const EventCache::Usage used = room.Cache().UsageOf(static_cast<int32_t>(attackerActor));
    EXPECT_LE(used.events, room.MemberShare().events);
    EXPECT_LE(used.bytes, room.MemberShare().bytes);
    // Without this the upper bounds would also hold for a server that cached nothing.
    EXPECT_GT(used.events, 0u);
    EXPECT_LE(room.Cache().Total().events, rig.Server().Rooms().Options().limits.roomCachedEvents);
    EXPECT_LE(room.Cache().Total().bytes, rig.Server().Rooms().Options().limits.roomCachedBytes);

    // A later joiner's own character is seen by everyone, joiners after it too.
    NetClient& late = rig.InRoom("late", "Honest");
    std::vector<std::string> refusals;
    const Subscription refused =
        late.RequestRefused.Add([&](const std::string& request, const std::string& reason) {
            refusals.push_back(request + ": " + reason);
        });
    const int32_t lateCharacter = *late.Spawn("Character", {}, {}, 0, {});
    ASSERT_TRUE(rig.StepUntil([&] { return honest.first.FindObject(lateCharacter) != nullptr; }));
    // This client joins after the spawn, so it sees the character only if the room kept the spawn
    // despite the flood.
    NetClient& later = rig.InRoom("later", "Honest");
    EXPECT_TRUE(rig.StepUntil([&] { return later.FindObject(lateCharacter) != nullptr; }));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(refusals.empty()) << refusals.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, BufferedCallFlood,
                         testing::Values(CacheFloodCase{"TwentyThousandSmallCalls", 1, 4, 20000, 100},
                                         CacheFloodCase{"LargeCalls", 16, 1000, 200, 8}),
                         [](const testing::TestParamInfo<CacheFloodCase>& info) { return info.param.name; });

class LargeCallFlood : public HostileRelay {
protected:
    // Static, because it runs before the base class is constructed.
    static ServerOptions ASlowRelay() {
        ServerOptions options = GenerousBudgets();
        options.limits.relayBytes = {64.0 * 1024, 64.0 * 1024};
        return options;
    }
    LargeCallFlood() : HostileRelay(ASlowRelay()) {}
};

TEST_F(LargeCallFlood, RelaysNoMoreOfOneSendersBytesPerSecondThanItsAllowance) {
    const std::vector<NetValue> args(16, std::string(1000, 'y'));
    const std::vector<uint8_t> packet =
        Repeated(wire::Rpc{attackerCharacter, "Spam", RpcTarget::Others, args, 0}, 8);
    int spam = 0;
    const Subscription counted =
        honest.second.RpcReceived.Add([&](const RpcCall& call) { spam += call.method == "Spam"; });
    const uint64_t before = honest.second.LinkTraffic().bytesReceived;
    const double start = rig.Server().Time();
    DuringAttack([&] { attacker.SendRawPacket(wire::ReliableChannel, packet); },
                 [&] { return rig.Server().Time() - start >= 1.0; });
    // What the attacker's link still held arrives now, and the allowance grows meanwhile.
    rig.StepFor(100);
    const double seconds = rig.Server().Time() - start;
    const uint64_t received = honest.second.LinkTraffic().bytesReceived - before;

    // The allowance counts each byte once per receiver: the attacker's room has two others.
    const double allowance = (64.0 * 1024 + 64.0 * 1024 * seconds) / 2;
    EXPECT_GT(spam, 0);
    // Each call carries 16 texts of 1000 bytes. After 1.5 seconds the allowance is (65536 + 98304)
    // / 2 = 81920 bytes, which is room for five calls.
    EXPECT_LE(static_cast<double>(spam) * 16000, allowance);
    // The link also carries framing and other traffic besides the texts, hence the extra 64 KiB.
    EXPECT_LE(static_cast<double>(received), allowance + 64.0 * 1024) << "over " << seconds << " s";
    EXPECT_GT(rig.Server().Stats().droppedFrames, 0u);
}

} // namespace
} // namespace ruckus

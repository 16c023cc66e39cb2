#include "ClientRecorder.h"
#include "Frames.h"
#include "HostileFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::PacketOf;

wire::Rpc Kick(int32_t character) {
    return wire::Rpc{7, "KickPlayer", RpcTarget::All, {character}, 0};
}

/// A room where the master client has a stubborn player to get rid of: the victim's client does
/// not leave on its own when it is kicked, and a witness counts what everyone else sees.
class HostileMembers : public test::HostileFixture {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        options.peerTimeoutMs = 1500;
        return options;
    }

    HostileMembers()
        : HostileFixture(Options()), master(rig.InNewRoom("master", "Arena")),
          victim(rig.InRoom("victim", "Arena")), witness(rig.InRoom("witness", "Arena")), atWitness(witness) {
        victimCharacter = *victim.Spawn("Character", {}, {}, 0, {});
        EXPECT_TRUE(rig.StepUntil([&] { return master.FindObject(victimCharacter) != nullptr; }));
        victimActor = victim.LocalPlayer()->actorNumber;
    }

    /// Once everything settled the victim is out, and each of its stays in the room ended once,
    /// in every member's count and in the server's.
    void ExpectVictimGone() {
        ASSERT_TRUE(rig.StepUntil([&] {
            return witness.CurrentRoom()->PlayerCount() == 2 && master.CurrentRoom()->PlayerCount() == 2;
        }));
        rig.StepFor(50);
        const std::string actor = fmt::format(" {}", victimActor);
        EXPECT_EQ(atWitness.Matching("left" + actor).size(),
                  atWitness.Matching("entered" + actor).size() + 1);
        EXPECT_EQ(atWitness.Matching("left").size(), atWitness.Matching("left" + actor).size());
        EXPECT_EQ(witness.FindObject(victimCharacter), nullptr);
        EXPECT_EQ(rig.Server().RoomCount(), 2u);
        EXPECT_EQ(rig.Server().FindRoom("v1", "Arena")->PlayerCount(), 2u);
        // The room still seats newcomers and counts them right.
        NetClient& newcomer = rig.InRoom("newcomer", "Arena");
        EXPECT_EQ(newcomer.CurrentRoom()->PlayerCount(), 3);
        EXPECT_TRUE(rig.StepUntil([&] { return witness.CurrentRoom()->PlayerCount() == 3; }));
    }

    NetClient& master;
    NetClient& victim;
    NetClient& witness;
    ClientRecorder atWitness;
    int32_t victimCharacter = 0;
    int32_t victimActor = 0;
};

TEST_F(HostileMembers, AMasterKickingOnePlayerTwiceInOnePacketRemovesItOnce) {
    bool left = false;
    const Subscription leaving = victim.LeftRoom.Add([&] { left = true; });
    DuringAttack([&, sent = false]() mutable {
        if (!std::exchange(sent, true)) {
            master.SendRawPacket(wire::ReliableChannel, PacketOf(Kick(victimCharacter), Kick(victimCharacter),
                                                                 Kick(victimCharacter)));
        }
    });
    ASSERT_TRUE(rig.StepUntil([&] { return left; }));
    ExpectVictimGone();
}

/// One way of leaving a room, done by or to the victim.
enum class Way { Kick, Leave, JoinAgain, Disconnect, StopAnswering, Misbehave };

struct LeavingCase {
    const char* name;
    /// Done in this order, those in `together` in one packet.
    std::vector<Way> ways;
};

class EveryWayOfLeaving : public HostileMembers, public testing::WithParamInterface<LeavingCase> {
protected:
    /// The frames the victim (or, for a kick, the master) sends for each way, or what is done.
    void Do(Way way, std::vector<uint8_t>& victimPacket, std::vector<uint8_t>& masterPacket) {
        switch (way) {
        case Way::Kick:
            wire::AppendFrame(masterPacket, Kick(victimCharacter));
            break;
        case Way::Leave:
            wire::AppendFrame(victimPacket, wire::LeaveRoom{});
            break;
        case Way::JoinAgain:
            wire::AppendFrame(victimPacket, wire::JoinRoom{"Arena", ""});
            break;
        case Way::Misbehave:
            // Beyond its malformed messages, the server closes the connection.
            for (int frame = 0; frame < 8; ++frame) {
                victimPacket.insert(victimPacket.end(), {0x01, 0xEE});
            }
            break;
        case Way::Disconnect:
        case Way::StopAnswering:
            break;
        }
    }
};

TEST_P(EveryWayOfLeaving, LeavesTheRoomOnceWhateverTheOrderAndHoweverManyCome) {
    std::vector<uint8_t> victimPacket;
    std::vector<uint8_t> masterPacket;
    bool disconnect = false;
    for (const Way way : GetParam().ways) {
        Do(way, victimPacket, masterPacket);
        disconnect = disconnect || way == Way::Disconnect;
        if (way == Way::StopAnswering) {
            rig.Pause(victim);
        }
    }
    DuringAttack([&, sent = false]() mutable {
        if (std::exchange(sent, true)) {
            return;
        }
        if (!masterPacket.empty()) {
            master.SendRawPacket(wire::ReliableChannel, masterPacket);
        }
        if (!victimPacket.empty()) {
            victim.SendRawPacket(wire::ReliableChannel, victimPacket);
        }
        if (disconnect) {
            victim.Disconnect();
        }
    });
    ExpectVictimGone();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EveryWayOfLeaving,
    testing::Values(LeavingCase{"KickThenLeave", {Way::Kick, Way::Kick, Way::Leave, Way::Leave}},
                    LeavingCase{"LeaveTwiceThenJoinAgainAndLeave",
                                {Way::Leave, Way::Leave, Way::JoinAgain, Way::JoinAgain, Way::Leave}},
                    LeavingCase{"JoinAgainWhileInTheRoomThenDisconnect", {Way::JoinAgain, Way::Disconnect}},
                    LeavingCase{"KickedAndDisconnecting", {Way::Kick, Way::Leave, Way::Disconnect}},
                    LeavingCase{"KickedAndSilent", {Way::Kick, Way::StopAnswering}},
                    LeavingCase{"ClosedByTheServerWhileKicked", {Way::Kick, Way::Misbehave, Way::Leave}},
                    LeavingCase{"SilentAfterLeaving", {Way::Leave, Way::StopAnswering}}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

} // namespace
} // namespace ruckus

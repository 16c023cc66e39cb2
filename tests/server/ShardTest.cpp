#include "LoopbackRig.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/MonotonicClock.h"

#include <gtest/gtest.h>

#include <set>

namespace ruckus {
namespace {

/// Sends a seat token as the client would after a move, outside the client's own join path.
void PresentToken(NetClient& client, const std::string& token) {
    std::vector<uint8_t> frame;
    wire::AppendFrame(frame, wire::TakeSeat{wire::JoinOperation::ByName, token});
    client.SendRawPacket(wire::ReliableChannel, frame);
}

/// A client greeted by the given shard, outside any room.
NetClient& ConnectedTo(LoopbackRig& rig, size_t shard, const std::string& nickName) {
    rig.SetClientTarget(ServerAddress{"127.0.0.1", rig.Server().Shard(shard).Port()});
    NetClient& client = rig.Connected(nickName, "v1", false);
    rig.SetClientTarget(ServerAddress{"127.0.0.1", rig.Server().Port()});
    return client;
}

TEST(RoomServerShards, RoomsLandOnEveryShardAndJoinersFollowThemThere) {
    LoopbackRig rig;
    ASSERT_EQ(rig.Server().ShardCount(), 3u);
    NetClient& browser = rig.Connected("browser");
    std::set<size_t> shards;
    for (const std::string name : {"Alpha", "Beta", "Gamma"}) {
        rig.InNewRoom("host of " + name, name);
        const std::optional<size_t> shard = rig.Server().ShardOf("v1", name);
        ASSERT_TRUE(shard) << name;
        shards.insert(*shard);
    }
    EXPECT_EQ(shards.size(), 3u);

    // The lobby of the first shard lists every shard's rooms; a joiner lands where the room is.
    ASSERT_TRUE(rig.StepUntil([&] { return browser.RoomList().size() == 3; }));
    const size_t gamma = *rig.Server().ShardOf("v1", "Gamma");
    NetClient& guest = rig.InRoom("guest", "Gamma");
    EXPECT_EQ(guest.Server().port, rig.Server().Shard(gamma).Port());
    EXPECT_EQ(guest.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(rig.Server().FindRoom("v1", "Gamma")->PlayerCount(), 2u);
    ASSERT_TRUE(rig.StepUntil([&] {
        const auto& rooms = browser.RoomList();
        return std::any_of(rooms.begin(), rooms.end(), [](const RoomInfo& room) {
            return room.name == "Gamma" && room.playerCount == 2;
        });
    }));

    // After leaving, the client browses and joins from the shard it is on.
    guest.LeaveRoom();
    ASSERT_TRUE(rig.StepUntil([&] { return guest.State() == ClientState::ConnectedToMaster; }));
    guest.JoinRoom("Alpha");
    ASSERT_TRUE(rig.StepUntil([&] { return guest.State() == ClientState::Joined; }));
    EXPECT_EQ(guest.CurrentRoom()->name, "Alpha");
    EXPECT_EQ(guest.Server().port, rig.Server().Shard(*rig.Server().ShardOf("v1", "Alpha")).Port());
}

TEST(RoomServerShards, AShardTakesASeatTokenOnceAndOnlyItsOwn) {
    LoopbackRig rig;
    rig.InNewRoom("host", "Alpha");
    const size_t shard = *rig.Server().ShardOf("v1", "Alpha");
    const size_t other = (shard + 1) % rig.Server().ShardCount();
    const Seat seat = rig.Server().Directory().Join("v1", "Alpha", "");
    ASSERT_FALSE(seat.error);

    struct Case {
        const char* what;
        size_t shard;
        std::string token;
        bool seated;
    };
    const std::vector<Case> cases = {
        {"a token of another shard", other, seat.token, false},
        {"an unknown token", shard, "00000000000000000000000000000000", false},
        {"the room's shard with its token", shard, seat.token, true},
        {"the same token again", shard, seat.token, false},
    };
    for (const Case& test : cases) {
        NetClient& client = ConnectedTo(rig, test.shard, test.what);
        std::optional<JoinError> refused;
        const Subscription failure =
            client.JoinRoomFailed.Add([&](JoinError error, const std::string&) { refused = error; });
        PresentToken(client, test.token);
        ASSERT_TRUE(rig.StepUntil([&] { return refused || client.CurrentRoom() != nullptr; })) << test.what;
        EXPECT_EQ(client.CurrentRoom() != nullptr, test.seated) << test.what;
        if (!test.seated) {
            EXPECT_EQ(refused, JoinError::NoSuchRoom) << test.what;
        }
    }
    EXPECT_EQ(rig.Server().FindRoom("v1", "Alpha")->PlayerCount(), 2u);
}

TEST(RoomServerShards, RandomJoinsFillRoomsOnEveryShardWithoutOverfillingOne) {
    LoopbackRig rig;
    RoomOptions small;
    small.maxPlayers = 2;
    small.properties = {{"mode", 1}, {"map", 0}};
    for (const std::string name : {"A", "B", "C"}) {
        rig.InNewRoom("host of " + name, name, small);
    }
    std::vector<NetClient*> joiners;
    for (int index = 0; index < 4; ++index) {
        NetClient& joiner = rig.Connected("joiner " + std::to_string(index), "v1", false);
        joiner.JoinRandomRoom({{"mode", 1}}, 2);
        joiners.push_back(&joiner);
    }
    int refused = 0;
    std::vector<Subscription> failures;
    for (NetClient* joiner : joiners) {
        failures.push_back(
            joiner->JoinRandomFailed.Add([&](JoinError, const std::string&) { refused += 1; }));
    }
    ASSERT_TRUE(rig.StepUntil([&] {
        const auto joined = std::count_if(joiners.begin(), joiners.end(), [](NetClient* joiner) {
            return joiner->State() == ClientState::Joined;
        });
        return joined + refused == 4;
    }));
    EXPECT_EQ(refused, 1);
    for (const std::string name : {"A", "B", "C"}) {
        EXPECT_EQ(rig.Server().FindRoom("v1", name)->PlayerCount(), 2u) << name;
    }
}

TEST(RoomServerShards, MembersOfRoomsOnDifferentShardsKeepOneClock) {
    LoopbackRig rig;
    std::vector<NetClient*> clients;
    for (const std::string name : {"Alpha", "Beta", "Gamma"}) {
        clients.push_back(&rig.InNewRoom("host of " + name, name));
    }
    ASSERT_EQ(rig.Server().ShardOf("v1", "Gamma"), 2u);
    double previous = clients.back()->Time();
    const double settled = MonotonicClock::Seconds() + 1.2;
    ASSERT_TRUE(rig.StepUntil(
        [&] {
            // A move to another shard never sets the clock back.
            EXPECT_GE(clients.back()->Time(), previous);
            previous = clients.back()->Time();
            return MonotonicClock::Seconds() > settled;
        },
        100000));
    const double server = rig.Server().Time();
    for (NetClient* client : clients) {
        EXPECT_NEAR(client->Time(), server, 0.005) << client->NickName();
    }
}

} // namespace
} // namespace ruckus

/*
 * Drives an OfflineClient through the life of a room: create, spawn, call, set properties, destroy
 * and leave. There is no server and nothing to step, so each result is checked right after the
 * call that causes it. Events are raised inside those calls, which is why each subscription is
 * made beforehand.
 */
#include "platform/net/OfflineClient.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(OfflineClient, RunsTheRoomCallsWithNoServer) {
    OfflineClient client;
    client.SetNickName("solo");
    bool created = false;
    bool joined = false;
    const Subscription made = client.CreatedRoom.Add([&] { created = true; });
    const Subscription entered = client.JoinedRoom.Add([&] { joined = true; });
    ASSERT_TRUE(
        client.CreateRoom(std::string(OfflineClient::DefaultRoomName), RoomOptions{10, true, true, {}, {}}));
    EXPECT_TRUE(created && joined) << "offline rooms are entered at once";
    ASSERT_NE(client.CurrentRoom(), nullptr);
    EXPECT_EQ(client.CurrentRoom()->name, "OfflineRoom");
    EXPECT_EQ(client.CurrentRoom()->maxPlayers, 10);
    EXPECT_TRUE(client.CurrentRoom()->properties.empty());
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.LocalPlayer()->nickName, "solo");

    std::vector<std::string> calls;
    const Subscription received =
        client.RpcReceived.Add([&](const RpcCall& call) { calls.push_back(call.method); });
    const std::optional<int32_t> character =
        client.Spawn("Character", {}, {}, 0, {std::string("solo"), int32_t{1}});
    ASSERT_TRUE(character.has_value());
    EXPECT_TRUE(client.IsMine(*character));
    EXPECT_EQ(client.FindObject(*character)->data.size(), 2u);
    // The names end in the target's number, so the result reads as a list of targets. Call1, sent
    // to the others, is missing because the room has no other member.
    for (const RpcTarget target :
         {RpcTarget::All, RpcTarget::Others, RpcTarget::AllBuffered, RpcTarget::AllViaServer}) {
        client.SendRpc(*character, "Call" + std::to_string(static_cast<int>(target)), target, {});
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Call0", "Call2", "Call3"}));

    const std::optional<int32_t> zombie = client.Spawn("Zombie", {}, {}, 0, {}, true);
    ASSERT_TRUE(zombie.has_value());
    // Room objects take their numbers from a range of their own, which starts at
    // FirstRoomObjectView.
    EXPECT_GE(*zombie, wire::FirstRoomObjectView);
    EXPECT_TRUE(client.IsMine(*zombie)) << "the master client acts for room objects";
    EXPECT_TRUE(client.Destroy(*zombie));
    EXPECT_EQ(client.FindObject(*zombie), nullptr);

    EXPECT_TRUE(client.SetRoomProperties({{"starttime", std::string("1.5")}}));
    EXPECT_EQ(client.CurrentRoom()->properties.at("starttime"), NetValue(std::string("1.5")));
}

TEST(OfflineClient, KeepsALocalClockAndLeavesItsRoom) {
    OfflineClient client;
    const double first = client.Time();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_GE(client.Time(), first);
    EXPECT_EQ(client.PingMs(), 0);

    client.CreateRoom(std::nullopt, {});
    // The result is dereferenced unchecked, which holds only inside a room; the last line of the
    // test shows that Spawn gives nothing once the room is left.
    const int32_t crate = *client.Spawn("Crate", {}, {}, 0, {});
    std::vector<int32_t> destroyed;
    const Subscription gone =
        client.ObjectDestroyed.Add([&](int32_t viewId) { destroyed.push_back(viewId); });
    bool left = false;
    const Subscription leaving = client.LeftRoom.Add([&] { left = true; });
    // Leaving destroys the objects still in the room and reports each one, so the crate's number
    // turns up without a call to Destroy.
    EXPECT_TRUE(client.LeaveRoom());
    EXPECT_TRUE(left);
    EXPECT_EQ(destroyed, std::vector<int32_t>{crate});
    EXPECT_EQ(client.State(), ClientState::ConnectedToMaster);
    EXPECT_FALSE(client.Spawn("Crate", {}, {}, 0, {}).has_value());
}

} // namespace
} // namespace ruckus

/*
 * Checks what a room server passes on between members, what it keeps for late joiners and what it
 * refuses. Each test builds a room on a LoopbackRig, attaches a ClientRecorder to the clients it
 * watches, acts through NetClient and steps the rig until the effect shows. Clients hear from each
 * other only while the rig steps, so a check made before a step sees local effects alone.
 * Recorders are mostly attached after the setup has settled, which keeps setup events out of the
 * lines compared. Actor numbers follow the order of joining: the room's creator is 1, the next
 * member 2.
 */
#include "ClientRecorder.h"
#include "LoopbackRig.h"

#include "platform/net/NetStream.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace ruckus {
namespace {

// A view that no test spawns. The ids of spawned objects start far higher (the first player's at
// 1001), so calls and streams on 7 cannot hit one of them.
constexpr int32_t SceneView = 7;

/// A character state sample: position, yaw, move input, spine pitch.
std::vector<uint8_t> Sample(Vector3 position, float yaw = 0, Vector2 move = {}, float pitch = 0) {
    NetStream stream;
    stream.Send(position);
    stream.Send(yaw);
    stream.Send(move);
    stream.Send(pitch);
    return stream.TakePayload();
}

// Picks the call lines of one method. The space before the name and the parenthesis after it make
// the match exact: "Sync" finds "call 7 Sync(" but neither "ReSync(" nor "SyncAll(".
std::vector<std::string> CallsIn(const ClientRecorder& recorder, const std::string& method) {
    std::vector<std::string> calls;
    for (const std::string& line : recorder.Matching("call ")) {
        if (line.find(" " + method + "(") != std::string::npos) {
            calls.push_back(line);
        }
    }
    return calls;
}

TEST(RoomServerRelay, StampsTheTrueSenderOnEveryCall) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    ClientRecorder atHost(host);

    // SendRpc takes no sender, so the actor number in the host's recorded line has to come from
    // the relay, not from an argument of the guest.
    ASSERT_TRUE(guest.SendRpc(SceneView, "Hello", RpcTarget::Others, {int32_t{5}}));
    ASSERT_TRUE(rig.StepUntil([&] { return !atHost.Matching("call").empty(); }));
    EXPECT_EQ(atHost.Matching("call"), std::vector<std::string>{fmt::format(
                                           "call 7 Hello(5) from {}", guest.LocalPlayer()->actorNumber)});
}

TEST(RoomServerRelay, RunsAllAtOnceOnTheSenderAndOthersNeverThere) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    ClientRecorder atHost(host);
    ClientRecorder atGuest(guest);

    host.SendRpc(SceneView, "ToAll", RpcTarget::All, {});
    EXPECT_EQ(atHost.Matching("call").size(), 1u) << "ran before SendRpc returned";
    host.SendRpc(SceneView, "ToOthers", RpcTarget::Others, {});
    host.SendRpc(SceneView, "ViaServer", RpcTarget::AllViaServer, {});
    EXPECT_EQ(atHost.Matching("call").size(), 1u) << "via-server calls come back through the server";
    // The guest receives all three calls. The host reaches two: its own immediate run of ToAll,
    // and ViaServer once the server has sent it back.
    ASSERT_TRUE(rig.StepUntil(
        [&] { return atGuest.Matching("call").size() == 3 && atHost.Matching("call").size() == 2; }));
    // ToOthers left the host before ViaServer did, so by the time ViaServer is back an echo of
    // ToOthers would have shown as well.
    EXPECT_TRUE(CallsIn(atHost, "ToOthers").empty());
    EXPECT_EQ(CallsIn(atHost, "ViaServer").size(), 1u);
}

TEST(RoomServerRelay, SwitchesTheMasterClientWhenTheMasterLeaves) {
    LoopbackRig rig;
    NetClient& first = rig.InNewRoom("first", "Room");
    NetClient& second = rig.InRoom("second", "Room");
    NetClient& third = rig.InRoom("third", "Room");
    ASSERT_TRUE(first.IsMasterClient());
    ClientRecorder atThird(third);

    first.LeaveRoom();
    ASSERT_TRUE(rig.StepUntil([&] { return second.IsMasterClient(); }));
    // Each client learns of the switch from its own connection, so the second knowing that it is
    // master does not mean the third has heard. Without this wait the next check could run too
    // early.
    ASSERT_TRUE(rig.StepUntil([&] { return !atThird.Matching("master").empty(); }));
    EXPECT_EQ(atThird.Matching("master"), std::vector<std::string>{"master 2"});
    EXPECT_FALSE(third.IsMasterClient());
    EXPECT_EQ(third.MasterClient()->nickName, "second");
}

TEST(RoomServerRelay, ALateJoinerGetsTheCacheInSendingOrderBeforeAnyNewCall) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& helper = rig.InRoom("helper", "Room");
    const int32_t plane = *host.Spawn("Plane", {}, {}, 0, {std::string("red")});
    host.SendRpc(plane, "UpdateHp", RpcTarget::AllBuffered, {100.0f, int32_t{-1}});
    // Shares its view and method name with the host's last Sync below, so only the sender tells
    // the two apart. It must leave the cache when the helper leaves, while the host's stays.
    helper.SendRpc(SceneView, "Sync", RpcTarget::AllBuffered, {std::string("helper's text")});
    host.SendRpc(plane, "OnPlayerSitMeRPC", RpcTarget::AllBuffered, {int32_t{1001}});
    const int32_t horse = *host.Spawn("Horse", {1, 2, 3}, {}, 0, {});
    host.SendRpc(horse, "UpdateHp", RpcTarget::AllBuffered, {50.0f, int32_t{0}});
    host.SendRpc(plane, "NotKept", RpcTarget::All, {});
    // The crate is spawned, given a buffered call and destroyed again before anyone joins. Neither
    // its spawn nor its call may be replayed.
    const int32_t crate = *host.Spawn("Crate", {}, {}, 0, {});
    host.SendRpc(crate, "Sync", RpcTarget::AllBuffered, {std::string("gone")});
    host.SendRpc(SceneView, "Sync", RpcTarget::AllBuffered, {std::string("host's text")});
    host.Destroy(crate);
    rig.StepFor(20);
    helper.LeaveRoom();
    // Waits until the helper's departure has gone through the server. If the late client joined
    // sooner, it could still be sent the helper's buffered call.
    ASSERT_TRUE(rig.StepUntil([&] { return host.CurrentRoom()->PlayerCount() == 1; }));

    // Connected but not yet in the room, so that the recorder is listening before JoinRoom. InRoom
    // would return a client that has already joined, and the replay could be over by then.
    NetClient& late = rig.Connected("late", "v1", false);
    ClientRecorder atLate(late);
    bool sentNew = false;
    const Subscription joined = late.JoinedRoom.Add([&] { sentNew = true; });
    late.JoinRoom("Room");
    ASSERT_TRUE(rig.StepUntil([&] { return sentNew; }));
    // Sent in the same round or right after the join is reported, the earliest a new call can
    // follow it. Its line must still come after the whole replay.
    host.SendRpc(plane, "AfterJoin", RpcTarget::Others, {});
    ASSERT_TRUE(rig.StepUntil([&] { return !CallsIn(atLate, "AfterJoin").empty(); }));

    // What is left of the history, in sending order. Missing are the helper's Sync (its sender
    // left), NotKept (not buffered) and the crate's spawn and Sync (destroyed). AfterJoin is the
    // one live call and comes last.
    const std::vector<std::string> expected{
        "spawn 1001 Plane by 1",
        "call 1001 UpdateHp(100, -1) from 1",
        "call 1001 OnPlayerSitMeRPC(1001) from 1",
        "spawn 1002 Horse by 1",
        "call 1002 UpdateHp(50, 0) from 1",
        "call 7 Sync(\"host's text\") from 1",
        "call 1001 AfterJoin() from 1",
    };
    EXPECT_EQ(atLate.Lines(), expected);
    EXPECT_EQ(late.FindObject(plane)->data, std::vector<NetValue>{std::string("red")});
    EXPECT_EQ(late.FindObject(horse)->position, Vector3(1, 2, 3));
}

TEST(RoomServerRelay, RunsViaServerCallsInOneOrderOnEveryClient) {
    LoopbackRig rig;
    NetClient& a = rig.InNewRoom("a", "Room");
    NetClient& b = rig.InRoom("b", "Room");
    NetClient& c = rig.InRoom("c", "Room");
    // A deque builds each recorder in place and does not move it when more are added at the end,
    // as a growing vector would.
    std::deque<ClientRecorder> recorders;
    for (NetClient* client : {&a, &b, &c}) {
        recorders.emplace_back(*client);
    }
    for (int round = 0; round < 10; ++round) {
        for (NetClient* client : {&a, &b, &c}) {
            // All three clients send the same argument in a round, so their lines differ only in
            // the sender. Comparing the lines therefore compares how the server interleaved the
            // senders.
            client->SendRpc(SceneView, "RPC_UseAsFood", RpcTarget::AllViaServer, {int32_t{round}});
        }
        rig.Step();
    }
    ASSERT_TRUE(rig.StepUntil([&] {
        // Ten rounds of one call from each of three clients make 30 lines on every client, the
        // senders' own calls included.
        return std::ranges::all_of(recorders, [](const ClientRecorder& r) { return r.Lines().size() == 30; });
    }));
    // Which order the server chose is left open; the clients only have to agree on it.
    EXPECT_EQ(recorders[0].Lines(), recorders[1].Lines());
    EXPECT_EQ(recorders[0].Lines(), recorders[2].Lines());
}

TEST(RoomServerRelay, ALeavingPlayersObjectsVanishEverywhere) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    const int32_t character = *guest.Spawn("Character", {}, {}, 0, {});
    const int32_t car = *guest.Spawn("Car", {}, {}, 0, {});
    guest.SendRpc(character, "Sync", RpcTarget::AllBuffered, {std::string("x")});
    // The car was spawned after the character, so once it is here both are. Attaching the recorder
    // after this keeps the spawns out of the lines compared below.
    ASSERT_TRUE(rig.StepUntil([&] { return host.FindObject(car) != nullptr; }));
    ClientRecorder atHost(host);

    guest.Disconnect();
    ASSERT_TRUE(rig.StepUntil([&] { return host.Objects().empty(); }));
    // The objects go in the order they were spawned, and before the player is reported gone, so
    // whoever handles "left" finds no object of that player any more.
    EXPECT_EQ(atHost.Lines(), (std::vector<std::string>{fmt::format("destroy {}", character),
                                                        fmt::format("destroy {}", car), "left 2"}));

    NetClient& late = rig.InRoom("late", "Room");
    // Absence cannot be waited for, so these rounds give a spawn wrongly left in the cache time to
    // arrive.
    rig.StepFor(20);
    EXPECT_TRUE(late.Objects().empty());
}

TEST(RoomServerRelay, TheMasterClientDestroysAnotherPlayersObject) {
    LoopbackRig rig;
    NetClient& master = rig.InNewRoom("master", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    NetClient& witness = rig.InRoom("witness", "Room");
    const int32_t crate = *guest.Spawn("Crate", {}, {}, 0, {});
    guest.SendRpc(crate, "Sync", RpcTarget::AllBuffered, {std::string("label")});
    ASSERT_TRUE(rig.StepUntil([&] { return witness.FindObject(crate) != nullptr; }));

    // The master does not own the crate; being master is enough, both for the local check that
    // returns true here and for the server.
    ASSERT_TRUE(master.Destroy(crate));
    ASSERT_TRUE(rig.StepUntil([&] { return guest.FindObject(crate) == nullptr; }));
    ASSERT_TRUE(rig.StepUntil([&] { return witness.FindObject(crate) == nullptr; }));

    NetClient& late = rig.Connected("late", "v1", false);
    ClientRecorder atLate(late);
    late.JoinRoom("Room");
    ASSERT_TRUE(rig.StepUntil([&] { return late.State() == ClientState::Joined; }));
    rig.StepFor(20);
    EXPECT_TRUE(late.Objects().empty());
    EXPECT_TRUE(atLate.Lines().empty()) << "the object and its buffered call went together";
}

TEST(RoomServerRelay, TransfersOwnershipOnlyFromTheOwnerToARequester) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& driver = rig.InRoom("driver", "Room");
    NetClient& bystander = rig.InRoom("bystander", "Room");
    const int32_t car = *host.Spawn("Car", {}, {}, 0, {});
    ASSERT_TRUE(rig.StepUntil([&] { return bystander.FindObject(car) != nullptr; }));
    const int32_t driverActor = driver.LocalPlayer()->actorNumber;

    std::vector<std::string> refusals;
    const Subscription refused = host.RequestRefused.Add(
        [&](const std::string& request, const std::string&) { refusals.push_back(request); });
    // The host owns the car, but the bystander never asked for it. The server turns this down and
    // tells the host, which shows as one refusal.
    host.TransferOwnership(car, bystander.LocalPlayer()->actorNumber);
    ASSERT_TRUE(rig.StepUntil([&] { return refusals.size() == 1; }));

    // Grants whatever is asked. It runs inside the rounds stepped below, and this time the
    // transfer answers a pending request, so the same call by the same owner goes through.
    const Subscription grant = host.OwnershipRequested.Add([&](int32_t viewId, int32_t requester) {
        EXPECT_EQ(requester, driverActor);
        host.TransferOwnership(viewId, requester);
    });
    driver.RequestOwnership(car);
    // Both the new owner and an onlooker must have seen the change before streams are sent, or a
    // sample could be judged by the old ownership.
    ASSERT_TRUE(rig.StepUntil([&] { return driver.IsMine(car) && bystander.OwnerOf(car) == driverActor; }));
    EXPECT_FALSE(host.IsMine(car));

    ClientRecorder atBystander(bystander);
    host.SendStream(car, Sample(Vector3(1, 1, 1)));
    EXPECT_TRUE(driver.SendStream(car, Sample(Vector3(2, 2, 2))));
    ASSERT_TRUE(rig.StepUntil([&] { return !atBystander.Matching("stream").empty(); }));
    // Extra rounds, in case the former owner's sample was relayed after all and is only slower
    // than the driver's.
    rig.StepFor(20);
    EXPECT_EQ(atBystander.Matching("stream"),
              std::vector<std::string>{fmt::format("stream {} from {}", car, driverActor)});
}

TEST(RoomServerRelay, RelaysStreamsOnlyFromTheOwner) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    const int32_t character = *guest.Spawn("Character", {}, {}, 0, {});
    ASSERT_TRUE(rig.StepUntil([&] { return host.FindObject(character) != nullptr; }));
    ClientRecorder atHost(host);
    ClientRecorder atGuest(guest);

    std::vector<uint8_t> received;
    const Subscription samples =
        host.StreamReceived.Add([&](const StreamSample& sample) { received = sample.payload; });
    EXPECT_FALSE(host.SendStream(character, Sample({}))) << "refused locally";
    EXPECT_TRUE(guest.SendStream(character, Sample(Vector3(1, 2, 3), 90.0f, Vector2(0, 1), 10.0f)));
    EXPECT_TRUE(host.SendStream(SceneView, Sample({}))) << "the master client streams the scene's objects";
    ASSERT_TRUE(rig.StepUntil(
        [&] { return !atHost.Matching("stream").empty() && !atGuest.Matching("stream").empty(); }));
    // Each side records just the other's sample: a sender does not get its own stream back.
    EXPECT_EQ(atHost.Matching("stream"),
              std::vector<std::string>{fmt::format("stream {} from 2", character)});
    EXPECT_EQ(atGuest.Matching("stream"), std::vector<std::string>{"stream 7 from 1"});
}

TEST(RoomServerRelay, AppliesTheRoomPropertyRules) {
    LoopbackRig rig;
    RoomOptions options;
    options.maxPlayers = 10;
    options.properties = {{"mode", 1}, {"map", 3}};
    NetClient& host = rig.InNewRoom("host", "Room", options);
    NetClient& guest = rig.InRoom("guest", "Room");
    std::vector<std::string> refusals;
    const Subscription refused = guest.RequestRefused.Add(
        [&](const std::string& request, const std::string&) { refusals.push_back(request); });
    int changes = 0;
    const Subscription changed = guest.RoomPropertiesChanged.Add([&](const Properties&) { changes += 1; });

    // The guest is not the master client, so both of these are refused: one changes a property set
    // at creation, the other sets "starttime", which the host may set further down.
    guest.SetRoomProperties({{"mode", 2}});
    guest.SetRoomProperties({{"starttime", std::string("5")}});
    ASSERT_TRUE(rig.StepUntil([&] { return refusals.size() == 2; }));
    host.SetRoomProperties({{"starttime", std::string("10.25")}});
    guest.SetRoomProperties({{"anyone", true}});
    // The two changes the guest sees are the host's "starttime" and its own "anyone". The refused
    // requests must leave no trace: "mode" stays 1 and "starttime" is 10.25, not 5.
    ASSERT_TRUE(rig.StepUntil([&] { return changes == 2; }));
    EXPECT_EQ(guest.CurrentRoom()->properties,
              (Properties{{"mode", 1}, {"map", 3}, {"starttime", std::string("10.25")}, {"anyone", true}}));
    ASSERT_TRUE(rig.StepUntil([&] { return host.CurrentRoom()->properties.contains("anyone"); }));
}

TEST(RoomServerRelay, RemovesAKickedPlayerThatDoesNotLeave) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& stubborn = rig.InRoom("stubborn", "Room");
    NetClient& guest = rig.InRoom("guest", "Room");
    const int32_t character = *stubborn.Spawn("Character", {}, {}, 0, {});
    ASSERT_TRUE(rig.StepUntil([&] { return host.FindObject(character) != nullptr; }));

    // The player to remove is named by the view id of its character, not by its actor number.
    guest.SendRpc(SceneView, "KickPlayer", RpcTarget::All, {character});
    // Long enough for a kick that was wrongly accepted to take effect before the state is checked.
    rig.StepFor(300);
    EXPECT_EQ(stubborn.State(), ClientState::Joined) << "only the master client kicks";

    bool left = false;
    const Subscription leaving = stubborn.LeftRoom.Add([&] { left = true; });
    host.SendRpc(SceneView, "KickPlayer", RpcTarget::All, {character});
    ASSERT_TRUE(rig.StepUntil([&] { return left; }));
    // Being kicked ends like leaving: the character disappears and the count drops from three to
    // two.
    EXPECT_TRUE(rig.StepUntil(
        [&] { return host.FindObject(character) == nullptr && guest.CurrentRoom()->PlayerCount() == 2; }));
}

} // namespace
} // namespace ruckus

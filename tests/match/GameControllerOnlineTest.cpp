/*
 * Checks how match controllers on two clients agree on the start time, which is kept as text in
 * the room property "starttime". The master client writes it, the others read it, and a controller
 * does not count as joined until it has a value. The fixture brings both clients to the lobby and
 * the first into the room; the tests then add the controllers by hand and so decide which client
 * looks for the start time, and when.
 */
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

#include "RoomsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

using test::RoomsRig;

/// Two clients of the room server, both in the lobby, the first in the free-for-all room "Arena"
/// and in its (empty) map scene.
class GameControllerOnlineTest : public ::testing::Test {
protected:
    // The checks here are EXPECT because gtest's ASSERT macros return from the function and cannot
    // be used in a constructor. A failed wait therefore does not stop the test body from running.
    GameControllerOnlineTest() {
        for (RoomsRig::Client* client : {&first, &second}) {
            client->Do([&] {
                MultiplayerController::gameType() = GameMode::PvPsandbox;
                client->rooms->ConnectToNetwork();
            });
        }
        EXPECT_TRUE(rig.StepUntil([&] {
            return first.Net().State() == ClientState::JoinedLobby &&
                   second.Net().State() == ClientState::JoinedLobby;
        }));
        first.Do([&] { first.rooms->CreateRoom("Arena", 10, false); });
        EXPECT_TRUE(rig.StepUntil([&] { return first.SceneName() == "Dust"; }));
    }

    // Joins by name, so the room must exist already, and returns once the map scene is loaded. The
    // second client is not the master as long as the first stays.
    void SecondJoins() {
        second.Do([&] { second.rooms->JoinRandomRoomWithThisName("Arena"); });
        EXPECT_TRUE(rig.StepUntil([&] { return second.SceneName() == "Dust"; }));
    }

    static GameController& AddController(RoomsRig::Client& client) {
        GameController* controller = nullptr;
        // The object is created inside Do() so that it belongs to this client's engine and not to
        // the other one's.
        client.Do([&] { controller = &GameObject::Create("GameController").AddComponent<GameController>(); });
        return *controller;
    }

    RoomsRig rig;
    RoomsRig::Client& first = rig.AddClient("first");
    RoomsRig::Client& second = rig.AddClient("second");
};

TEST_F(GameControllerOnlineTest, NewMasterWritesAMissingStartTime) {
    SecondJoins();
    // The first master leaves before its map scene ever wrote the start time.
    GameController& controller = AddController(second);
    // Without a start time in the room the controller has to keep waiting, however many frames
    // pass.
    for (int step = 0; step < 30; ++step) {
        rig.Step();
    }
    EXPECT_FALSE(controller.isJoinedRoom);
    // Leaving makes the second client the master, and its waiting controller then writes the time
    // itself.
    first.Do([&] { first.Net().LeaveRoom(); });
    ASSERT_TRUE(rig.StepUntil([&] { return controller.isJoinedRoom; }));
    EXPECT_TRUE(second.Net().IsMasterClient());
    EXPECT_GT(controller.gameStartTime, 0);
}

TEST_F(GameControllerOnlineTest, StartTimeThatIsNoNumberCountsFromNow) {
    // "nan" and "inf" are accepted by the usual number parsers but are not finite, and "12,5"
    // starts with a valid 12, so reading just the beginning is not enough.
    for (const std::string text : {"soon", "nan", "inf", "12,5"}) {
        SCOPED_TRACE(text);
        // The first client has no controller in this test, so nothing replaces the text it writes
        // here.
        first.Do([&] { first.Net().SetRoomProperties({{"starttime", text}}); });
        SecondJoins();
        GameController& controller = AddController(second);
        ASSERT_TRUE(rig.StepUntil([&] { return controller.isJoinedRoom; }));
        double now = 0;
        second.Do([&] { now = Network::Time(); });
        EXPECT_TRUE(std::isfinite(controller.gameStartTime));
        EXPECT_NEAR(controller.gameStartTime, now, 1.0);
        // The map scene ends: the controller's end leaves the room.
        second.Do([&] { Object::Destroy(controller.GetGameObject()); });
        ASSERT_TRUE(rig.StepUntil([&] { return second.SceneName() == "MainMenu"; }));
        // Back to the lobby, the state in which the fixture left this client, so that the next
        // text can be tried with a fresh join.
        second.Do([&] { second.rooms->ConnectToNetwork(); });
        ASSERT_TRUE(rig.StepUntil([&] { return second.Net().State() == ClientState::JoinedLobby; }));
    }
}

TEST_F(GameControllerOnlineTest, LateJoinerReadsTheMastersStartTime) {
    GameController& master = AddController(first);
    // The master must have written the time before the second controller looks for it.
    ASSERT_TRUE(rig.StepUntil([&] { return master.isJoinedRoom; }));
    SecondJoins();
    GameController& late = AddController(second);
    ASSERT_TRUE(rig.StepUntil([&] { return late.isJoinedRoom; }));
    // Exact equality is intended: the way through the text must not lose any digits.
    EXPECT_EQ(late.gameStartTime, master.gameStartTime);
}

} // namespace
} // namespace ruckus

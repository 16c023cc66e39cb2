/*
 * Checks how a client gets from the menu into a room and its map scene, with real clients of a
 * room server for joining and a bare engine for the rest. A client picks mode and map, connects,
 * and from the lobby creates a room, joins one by name or asks for a random one; the room's map
 * then decides which scene is loaded. If that scene does not exist on the client, it leaves the
 * room again. Requests are answered later, so the tests step the rig until the expected state or
 * scene appears.
 */
#include "match/MultiplayerController.h"
#include "economy/StorageController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

#include "RoomsRig.h"

#include <gtest/gtest.h>

#include <map>

namespace ruckus {
namespace {

using test::RoomsRig;

TEST(MultiplayerControllerTest, MaximumPlayersPerMode) {
    // Ten players are the rule, with 1 for BattleRoyalePvP and 14 for BattleRoyaleTeams as the
    // exceptions. A mode missing from this table is not checked.
    const std::map<GameMode, int> expected{{GameMode::PvPsandbox, 10},        {GameMode::TeamFight, 10},
                                           {GameMode::Sandbox, 10},           {GameMode::ZombieSurvival, 10},
                                           {GameMode::CaptureFlag, 10},       {GameMode::BattleRoyalePvP, 1},
                                           {GameMode::BattleRoyaleTeams, 14}, {GameMode::BattleGrd, 10},
                                           {GameMode::RPGBattle, 10},         {GameMode::BHop, 10},
                                           {GameMode::ZombieApocalypse, 10},  {GameMode::ShotgunsOnly, 10},
                                           {GameMode::Survival, 10}};
    for (const auto& [mode, players] : expected) {
        EXPECT_EQ(MultiplayerController::MaxPlayersCountPerMode(mode), players) << static_cast<int>(mode);
    }
}

TEST(MultiplayerControllerTest, TeamNames) {
    EXPECT_EQ(MultiplayerController::GetTeamCustomName(TeamID::None), "none");
    EXPECT_EQ(MultiplayerController::GetTeamCustomName(TeamID::TeamA), "TeamA");
    EXPECT_EQ(MultiplayerController::GetTeamCustomName(TeamID::TeamB), "TeamB");
}

TEST(MultiplayerControllerTest, OnlyTheFirstCopySurvives) {
    Engine engine({.name = "rooms-copies"});
    auto& first = GameObject::Create("Rooms").AddComponent<MultiplayerController>();
    GameObject& second = GameObject::Create("Rooms");
    second.AddComponent<MultiplayerController>();
    // The surplus object is gone after one frame, so the search by name below can find just the
    // first.
    engine.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(MultiplayerController::instance(), &first);
    EXPECT_EQ(GameObject::Find("Rooms"), &first.GetGameObject());
    EXPECT_EQ(first.playerSelectedTeamID, TeamID::None);
}

TEST(MultiplayerControllerTest, OfflineRoomLoadsNoScene) {
    Engine engine({.name = "rooms-offline"});
    engine.SetSceneList({"MainMenu", "Dust"});
    // Accepts whatever scene is asked for, so an attempt to load one would succeed and show up in
    // the active scene's name.
    engine.SetSceneBuilder([](Engine&, std::string_view) { return true; });
    Network::SetOfflineMode(true);
    GameObject::Create("Rooms").AddComponent<MultiplayerController>();
    // The room is created through the network client directly and not through the controller,
    // which still hears of the join.
    Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    engine.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(Network::Client().State(), ClientState::Joined);
    EXPECT_EQ(engine.ActiveScene().Name(), "");
}

/// Connects a client and, once it is in the lobby, joins a random room of the mode, as the quick
/// play buttons of the main menu do.
void QuickPlay(RoomsRig::Client& client, GameMode mode, MapID map) {
    // This only sets the choice and connects. The random join itself comes from a JoinedToLobby
    // subscription, which the test must have made before calling this.
    client.Do([&] {
        MultiplayerController::gameType() = mode;
        client.rooms->selectedMapID = map;
        client.rooms->ConnectToNetwork();
    });
}

class MultiplayerControllerRoomsTest : public ::testing::Test {
protected:
    /// Steps until the client is in a room and its map scene is loaded.
    void ExpectInMap(RoomsRig::Client& client, const std::string& map) {
        EXPECT_TRUE(rig.StepUntil([&] { return client.SceneName() == map; })) << client.SceneName();
    }

    RoomsRig rig;
};

TEST_F(MultiplayerControllerRoomsTest, QuickPlayCreatesARoomWhenNoneFitsAndOthersJoinIt) {
    RoomsRig::Client& first = rig.AddClient("first");
    RoomsRig::Client& second = rig.AddClient("second");
    RoomsRig::Client& other = rig.AddClient("other");
    std::vector<Subscription> lobby;
    for (RoomsRig::Client* client : {&first, &second, &other}) {
        client->Do([&] {
            // The rooms pointer is captured by value, because the handler runs long after the loop
            // variable is gone.
            lobby.push_back(MultiplayerController::JoinedToLobby().Add(
                [rooms = client->rooms] { rooms->JoinRandomGame(); }));
        });
    }
    // No room exists yet, so the random join fails and the client creates one from its own mode
    // and map.
    QuickPlay(first, GameMode::TeamFight, MapID::City);
    ExpectInMap(first, "City");
    const NetRoom* room = first.Net().CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->name.empty()) << "no create path set a name: the server names the room";
    EXPECT_EQ(room->maxPlayers, 10);
    // The mode is stored in the room as a number, 1 for a team fight, and a random join compares
    // it.
    EXPECT_EQ(std::get<int32_t>(room->properties.at("mode")), 1);
    EXPECT_EQ(std::get<int32_t>(room->properties.at("map")), static_cast<int32_t>(MapID::City));
    // These are the properties visible from the lobby. The mode has to be among them, or a random
    // join could not select by it.
    EXPECT_EQ(room->listedKeys, (std::vector<std::string>{"starttime", "mode", "map", "pass"}));

    // The second client picked Dust but ends up in City: its own map counts only when it has to
    // create a room itself.
    QuickPlay(second, GameMode::TeamFight, MapID::Dust);
    ExpectInMap(second, "City");
    EXPECT_EQ(second.Net().CurrentRoom()->name, room->name);

    // A different mode does not fit the open team fight, so this client gets a new room, limited
    // to one player.
    QuickPlay(other, GameMode::BattleRoyalePvP, MapID::Dust);
    ExpectInMap(other, "Dust");
    EXPECT_NE(other.Net().CurrentRoom()->name, room->name);
    EXPECT_EQ(other.Net().CurrentRoom()->maxPlayers, 1);
}

TEST_F(MultiplayerControllerRoomsTest, RandomJoinNeverEntersALockedRoomAndTheFallbackIsOpen) {
    RoomsRig::Client& owner = rig.AddClient("owner");
    RoomsRig::Client& joiner = rig.AddClient("joiner");
    owner.Do([&] {
        MultiplayerController::gameType() = GameMode::PvPsandbox;
        owner.rooms->selectedMapID = MapID::Dust;
        owner.rooms->ConnectToNetwork();
    });
    ASSERT_TRUE(rig.StepUntil([&] { return owner.Net().State() == ClientState::JoinedLobby; }));
    // The third argument is either a password, which locks the room, or false for an open one.
    owner.Do([&] { owner.rooms->CreateRoom("Locked", 10, std::string("secret")); });
    EXPECT_EQ(owner.rooms->password, "") << "the password is emptied after each creation";
    ExpectInMap(owner, "Dust");
    EXPECT_TRUE(owner.Net().CurrentRoom()->isLocked);

    Subscription lobby;
    joiner.Do(
        [&] { lobby = MultiplayerController::JoinedToLobby().Add([&] { joiner.rooms->JoinRandomGame(); }); });
    // The one room of this mode is locked, so the joiner falls back to creating its own with the
    // map it picked. That the scene is City and not Dust already tells the two rooms apart.
    QuickPlay(joiner, GameMode::PvPsandbox, MapID::City);
    ExpectInMap(joiner, "City");
    EXPECT_NE(joiner.Net().CurrentRoom()->name, "Locked");
    EXPECT_FALSE(joiner.Net().CurrentRoom()->isLocked);
}

TEST_F(MultiplayerControllerRoomsTest, EmptyRoomNameBecomesThePlayersGame) {
    RoomsRig::Client& client = rig.AddClient("named");
    client.Do([&] {
        auto& storage = GameObject::Create("Storage").AddComponent<StorageController>();
        // The stored player name is what the room name is built from when none is given: "Rooster"
        // followed by "'game".
        storage.SetPlayerName("Rooster");
        client.rooms->ConnectToNetwork();
    });
    ASSERT_TRUE(rig.StepUntil([&] { return client.Net().State() == ClientState::JoinedLobby; }));
    client.Do([&] { client.rooms->CreateRoom("", 4, false); });
    ExpectInMap(client, "Dust");
    EXPECT_EQ(client.Net().CurrentRoom()->name, "Rooster'game");
    EXPECT_EQ(client.Net().CurrentRoom()->maxPlayers, 4);
    EXPECT_EQ(client.rooms->newGameRoomName, "Rooster'game") << "a later fallback reuses the name";
}

TEST_F(MultiplayerControllerRoomsTest, JoinByNameChecksThePassword) {
    RoomsRig::Client& owner = rig.AddClient("owner");
    RoomsRig::Client& guest = rig.AddClient("guest");
    for (RoomsRig::Client* client : {&owner, &guest}) {
        client->Do([&] { client->rooms->ConnectToNetwork(); });
    }
    ASSERT_TRUE(rig.StepUntil([&] {
        return owner.Net().State() == ClientState::JoinedLobby &&
               guest.Net().State() == ClientState::JoinedLobby;
    }));
    owner.Do([&] { owner.rooms->CreateRoom("Hideout", 10, std::string("open sesame")); });
    ExpectInMap(owner, "Dust");

    int failures = 0;
    // The failure event belongs to the controller object and not to a static accessor, so no Do()
    // is needed to reach the right client's event.
    const Subscription failed = guest.rooms->JoinRoomFailed.Add([&] { ++failures; });
    guest.Do([&] { guest.rooms->JoinRandomRoomWithThisName("Hideout", "wrong"); });
    ASSERT_TRUE(rig.StepUntil([&] { return failures == 1; }));
    EXPECT_NE(guest.Net().State(), ClientState::Joined);
    // A refused password leaves the client able to try again at once, without a new connection.
    guest.Do([&] { guest.rooms->JoinRandomRoomWithThisName("Hideout", "open sesame"); });
    ExpectInMap(guest, "Dust");
}

TEST_F(MultiplayerControllerRoomsTest, RoomWithAMapThatIsNoSceneIsLeftForTheMenu) {
    RoomsRig::Client& client = rig.AddClient("lost");
    client.Do([&] {
        // Forest is not among the scenes the rig gives its clients. The room can still be created
        // with it, and the problem shows only when the map is to be loaded.
        client.rooms->selectedMapID = MapID::Forest;
        client.rooms->ConnectToNetwork();
    });
    ASSERT_TRUE(rig.StepUntil([&] { return client.Net().State() == ClientState::JoinedLobby; }));
    client.Do([&] { client.rooms->CreateRoom("Nowhere", 10, false); });
    ExpectInMap(client, "MainMenu");
    // Being in the menu is not enough: the client must have left the room as well.
    EXPECT_EQ(client.Net().CurrentRoom(), nullptr);
}

TEST_F(MultiplayerControllerRoomsTest, QuickPlayLeavesARoomWhoseMapItCannotLoadAndNeverPicksItAgain) {
    RoomsRig::Client& trapper = rig.AddClient("trapper");
    // Only this client knows Forest, so its room is valid for itself and cannot be loaded by the
    // other player.
    trapper.engine->SetSceneList({"MainMenu", "Dust", "City", "Forest"});
    RoomsRig::Client& player = rig.AddClient("player");
    std::vector<Subscription> lobby;
    for (RoomsRig::Client* client : {&trapper, &player}) {
        client->Do([&] {
            // Runs on each arrival in the lobby, so a client that has left a room asks for a
            // random one again.
            lobby.push_back(MultiplayerController::JoinedToLobby().Add(
                [rooms = client->rooms] { rooms->JoinRandomGame(); }));
        });
    }
    QuickPlay(trapper, GameMode::TeamFight, MapID::Forest);
    ExpectInMap(trapper, "Forest");
    const std::string trap = trapper.Net().CurrentRoom()->name;

    int trapJoins = 0;
    // Adds one when the joined room is the trap and nothing otherwise. The subscription is made
    // before the player connects, so the first join is counted too.
    const Subscription joined =
        player.Net().JoinedRoom.Add([&] { trapJoins += player.Net().CurrentRoom()->name == trap; });
    QuickPlay(player, GameMode::TeamFight, MapID::Dust);
    // The player enters the trap, cannot load Forest, leaves, and on the next random join creates
    // a room with its own map.
    ExpectInMap(player, "Dust");
    // Long enough for a loop of joining and leaving to show up in the counter.
    for (int frame = 0; frame < 200; ++frame) {
        rig.Step();
    }
    EXPECT_EQ(trapJoins, 1);
    EXPECT_EQ(player.SceneName(), "Dust");
    EXPECT_NE(player.Net().CurrentRoom()->name, trap);
    // The trapper is alone again, so the player's departure has reached the server and the other
    // client.
    EXPECT_EQ(trapper.Net().CurrentRoom()->PlayerCount(), 1);
}

} // namespace
} // namespace ruckus

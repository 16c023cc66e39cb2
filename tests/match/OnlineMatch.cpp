/*
 * Brings several clients into one room and leaves each in a map scene with its character spawned.
 * The constructor first connects everyone to the lobby, then takes the players one by one through
 * room, scene and team, and finally waits until the clients see each other. Set-up on a client
 * runs through its Do, with that client's engine current, and the rig's steps move things forward
 * between those calls. A wait that times out is recorded as a test failure without stopping the
 * construction.
 */
#include "OnlineMatch.h"
#include "TestArena.h"

#include "character/DamageReciver2.h"
#include "economy/StorageController.h"
#include "hud/ChatController.h"
#include "hud/GameWindow.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace ruckus::test {

namespace {

constexpr int kControllerViewId = 1;

// Serves as each client's spawn function and knows just the name the constructor selects in
// storage, Rooster; other names yield null. The capsule is added before the motor because the
// motor keeps a reference to it.
GameObject* MakeCharacter(std::string_view resource, Vector3 position, Quaternion rotation) {
    if (resource != "Rooster") {
        return nullptr;
    }
    GameObject& object = GameObject::Create("Rooster");
    object.SetTag("Player");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.AddComponent<NetView>();
    CharacterController& capsule = object.AddComponent<CharacterController>();
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    CharacterMotor& motor = object.AddComponent<CharacterMotor>();
    motor.characterController = Ref<CharacterController>(capsule);
    motor.SpeedValue = 6.0f;
    object.AddComponent<DamageReciver2>();
    object.AddComponent<ChatController>();
    return &object;
}

/// A game window whose only parts are its five chat labels, each inside its own parent.
void AddChatWindow() {
    GameObject& object = GameObject::Create("GameHUD");
    // Kept inactive until the labels are in chatLines, so the window is not activated with a
    // partly filled list.
    object.SetActive(false);
    GameWindow& window = object.AddComponent<GameWindow>();
    for (int i = 0; i < ChatController::MAX_LINES_COUNT; ++i) {
        GameObject& line = GameObject::Create("Line" + std::to_string(i + 1));
        line.GetTransform().SetParent(&object.GetTransform(), false);
        GameObject& label = GameObject::Create("Text");
        label.GetTransform().SetParent(&line.GetTransform(), false);
        window.chatLines.push_back(Ref<Text>(label.AddComponent<Text>()));
    }
    object.SetActive(true);
}

GameController& AddController() {
    GameObject& object = GameObject::Create("GameController");
    // The view id is set before activation, so the view goes live with the same id, 1, on each
    // client.
    object.SetActive(false);
    object.AddComponent<NetView>().viewId = kControllerViewId;
    GameController& controller = object.AddComponent<GameController>();
    object.SetActive(true);
    return controller;
}

} // namespace

// The id is read with the owner's engine current and copied out, so CopyOf can then look it up on
// another client.
int OnlineMatch::Player::LocalViewId() const {
    int viewId = 0;
    client->Do([&] { viewId = Local().ViewId(); });
    return viewId;
}

CharacterMotor* OnlineMatch::Player::CopyOf(int viewId) const {
    CharacterMotor* copy = nullptr;
    client->Do([&] { copy = CharacterMotor::Find(viewId); });
    return copy;
}

CharacterMotor& OnlineMatch::Player::CopyOf(const Player& owner) const {
    CharacterMotor* copy = CopyOf(owner.LocalViewId());
    EXPECT_NE(copy, nullptr);
    return *copy;
}

OnlineMatch::OnlineMatch(GameMode mode, const std::vector<std::string>& names,
                         const std::vector<TeamID>& teams, const MapSetUp& setUp) {
    for (size_t i = 0; i < names.size(); ++i) {
        Player& player = players.emplace_back();
        player.client = &rig.AddClient(names[i], setUp.contentDir);
        player.client->Do([&] {
            // The profile outlives the scene loads, as the game's does.
            const StorageController& storage =
                GameObject::Create("Storage").AddComponent<StorageController>();
            storage.SetSelectedPlayer("Rooster");
            storage.SetPlayerNickname(i < setUp.profileNames.size() ? setUp.profileNames[i] : names[i]);
            Network::SetSpawnFunction(MakeCharacter);
            MultiplayerController::gameType() = mode;
            player.client->rooms->ConnectToNetwork();
        });
    }
    // The whole group has to be in the lobby before a room is asked for.
    EXPECT_TRUE(StepUntil([&] {
        return std::all_of(players.begin(), players.end(), [](const Player& p) {
            return p.client->Net().State() == ClientState::JoinedLobby;
        });
    }));
    // One player finishes before the next begins, so the room made by player 0 exists when the
    // others look for Arena.
    for (size_t i = 0; i < players.size(); ++i) {
        Player& player = players[i];
        player.client->Do([&] {
            if (i == 0) {
                player.client->rooms->CreateRoom("Arena", setUp.maxPlayers, false);
            } else {
                player.client->rooms->JoinRandomRoomWithThisName("Arena");
            }
        });
        // EnterMap adds objects to the current scene, so Dust has to be loaded first.
        EXPECT_TRUE(StepUntil([&] { return player.client->SceneName() == "Dust"; }));
        EnterMap(player, mode, i < teams.size() ? teams[i] : TeamID::TeamA, setUp);
        EXPECT_TRUE(
            StepUntil([&] { return player.controller->OurPlayer && player.controller->isJoinedRoom; }));
    }
    EXPECT_TRUE(StepUntil([&] { return EveryoneSeesEveryone(); }));
}

void OnlineMatch::EnterMap(Player& player, GameMode mode, TeamID team, const MapSetUp& setUp) {
    player.client->Do([&] {
        GameObject& floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
        BuildTestArena();
        player.controller = &AddController();
        if (setUp.withChat) {
            AddChatWindow();
        }
        // The extra objects go in before JoinToTeam, so they are present when the player joins.
        if (setUp.addToMap) {
            setUp.addToMap();
        }
        // As the team panel does: a team in team fights, none elsewhere.
        player.client->rooms->JoinToTeam(mode == GameMode::TeamFight ? team : TeamID::None);
    });
}

bool OnlineMatch::EveryoneSeesEveryone() const {
    // Each client lists every character once, and its own a second time as OurPlayer.
    return std::all_of(players.begin(), players.end(), [&](const Player& player) {
        // Just the count is compared: with three players, each controller must list three
        // characters, and OurPlayer is not added to it.
        return player.controller->Players.size() == players.size();
    });
}

void OnlineMatch::Steps(int rounds) {
    for (int round = 0; round < rounds; ++round) {
        rig.Step();
    }
}

} // namespace ruckus::test

#include "OfflineMatch.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "match/MatchNetwork.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace ruckus::test {

namespace {

bool WriteTemplates(const TempDir& folder) {
    folder.Write("templates/Characters/Rooster.json", R"({
        "name": "Rooster",
        "tag": "Player",
        "components": [
            {"type": "ShopItem", "id": "Rooster", "isFreeGood": true},
            {"type": "CharacterMotor", "SpeedValue": 6}
        ]
    })");
    folder.Write("templates/Props/Crate.json", R"({"name": "Crate"})");
    return true;
}

} // namespace

OfflineMatch::OfflineMatch(GameMode mode)
    : contentWritten(WriteTemplates(content)),
      engine({.name = "offline-match", .contentDir = content.Path()}) {
    MatchNetwork::SetOfflineMode(true);
    MatchNetwork::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    rooms = &GameObject::Create("Rooms").AddComponent<MultiplayerController>();
    GameObject::Create("Storage").AddComponent<StorageController>().SetSelectedPlayer("Rooster");
    MultiplayerController::gameType() = mode;

    GameObject& arenaObject = GameObject::Create("Arena");
    arenaObject.SetActive(false);
    arena = &arenaObject.AddComponent<ArenaScript>();
    arena->RespawnPointsContainer = &Container("Respawn");
    arena->TeamAPointsContainer = &Container("TeamA");
    arena->TeamBPointsContainer = &Container("TeamB");
    arena->HiddenPoint = &GameObject::Create("Hidden").GetTransform();
    arena->HiddenPoint->SetPosition({0, -50, 0});
    arenaObject.SetActive(true);
    matchFinished =
        GameController::MatchFinidhed().Add([this] { matchEnds.push_back(MatchNetwork::Time()); });
}

Transform& OfflineMatch::Container(const std::string& name) {
    GameObject& container = GameObject::Create(name);
    const float x = name == "TeamA" ? -20.0f : name == "TeamB" ? 20.0f : 0.0f;
    for (int i = 0; i < 5; ++i) {
        Transform& point = GameObject::Create(fmt::format("{}{}", name, i)).GetTransform();
        point.SetParent(&container.GetTransform());
        point.SetPosition({x, 0.1f, static_cast<float>(i)});
    }
    return container.GetTransform();
}

GameController& OfflineMatch::Start() {
    controller = &GameObject::Create("GameController").AddComponent<GameController>();
    return *controller;
}

CharacterMotor& OfflineMatch::AddCharacter(const std::string& name) {
    auto& character = GameObject::Create(name).AddComponent<CharacterMotor>();
    character.playerInfo.name = name;
    return character;
}

void OfflineMatch::RunSeconds(double seconds) {
    const double end = engine.Clock().GameTime() + seconds;
    while (engine.Clock().GameTime() < end - 1e-6) {
        engine.Step(FrameTime);
    }
}

void OfflineMatch::RunUntilJoined() {
    for (int frame = 0; frame < 100 && !controller->isJoinedRoom; ++frame) {
        engine.Step(FrameTime);
    }
    ASSERT_TRUE(controller->isJoinedRoom);
}

} // namespace ruckus::test

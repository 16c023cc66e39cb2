/*
 * Builds a single-client match in offline network mode and steps its engine by fixed frames. The
 * constructor writes the templates, opens a room, then adds the rooms component, the storage with
 * its selected character and the arena. Start has to come before RunUntilJoined, which reads the
 * controller that Start stores.
 */
#include "OfflineMatch.h"
#include "TestArena.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

#include <gtest/gtest.h>

namespace ruckus::test {

namespace {

bool WriteTemplates(const TempDir& folder) {
    folder.Write("templates/Characters/Rooster.json", R"({
        "name": "Rooster",
        "tag": "Player",
        "components": [
            {"type": "NetView"},
            {"type": "ShopItem", "id": "Rooster", "isFreeGood": true},
            {"type": "CharacterMotor", "SpeedValue": 6}
        ]
    })");
    folder.Write("templates/Props/Crate.json", R"({"name": "Crate", "components": [{"type": "NetView"}]})");
    return true;
}

} // namespace

// Members initialise in declaration order, so the templates are on disk before the engine is given
// their folder.
OfflineMatch::OfflineMatch(GameMode mode)
    : contentWritten(WriteTemplates(content)),
      engine({.name = "offline-match", .contentDir = content.Path()}) {
    Network::SetOfflineMode(true);
    Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    rooms = &GameObject::Create("Rooms").AddComponent<MultiplayerController>();
    GameObject::Create("Storage").AddComponent<StorageController>().SetSelectedPlayer("Rooster");
    MultiplayerController::gameType() = mode;

    arena = &BuildTestArena();
    matchFinished = GameController::MatchFinidhed().Add([this] { matchEnds.push_back(Network::Time()); });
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
    // The tolerance absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame. At 0.1 of game time per frame, 0.25 seconds takes three frames.
    while (engine.Clock().GameTime() < end - 1e-6) {
        engine.Step(FrameTime);
    }
}

void OfflineMatch::RunUntilJoined() {
    // Gives up after 100 frames, 10 seconds of stepped time.
    for (int frame = 0; frame < 100 && !controller->isJoinedRoom; ++frame) {
        engine.Step(FrameTime);
    }
    ASSERT_TRUE(controller->isJoinedRoom);
}

} // namespace ruckus::test

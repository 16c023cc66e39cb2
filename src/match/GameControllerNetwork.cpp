#include "match/GameController.h"

#include "character/CharacterMotor.h"
#include "match/MatchNetwork.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view StartTimeKey = "starttime";

} // namespace

bool GameController::IsOffline() {
    return MatchNetwork::Client().IsOffline();
}

bool GameController::IsMasterClient() {
    return MatchNetwork::Client().IsMasterClient();
}

double GameController::NetworkTime() {
    return MatchNetwork::Time();
}

std::string GameController::RoomStartTime() {
    const NetRoom* room = MatchNetwork::Client().CurrentRoom();
    if (room == nullptr) {
        return {};
    }
    const auto found = room->properties.find(StartTimeKey);
    if (found == room->properties.end()) {
        return {};
    }
    const auto* text = std::get_if<std::string>(&found->second);
    // Any other kind of value fails to parse as a time and is treated as such.
    return text != nullptr ? *text : NetValueText(found->second);
}

void GameController::WriteRoomStartTime() {
    // fmt writes the shortest text that reads back as the same double, with a dot.
    MatchNetwork::Client().SetRoomProperties({{std::string(StartTimeKey), fmt::format("{}", NetworkTime())}});
}

GameObject* GameController::SpawnNetworked(const std::string& resource, Vector3 position, Quaternion rotation,
                                           std::vector<NetValue>) {
    const GameObject* original = Resources::Load(resource);
    if (original == nullptr) {
        Log::Error("match", "no template '{}' to spawn", resource);
        return nullptr;
    }
    return &Object::Instantiate(*original, position, rotation);
}

void GameController::DestroyNetworked(GameObject& object) {
    Object::Destroy(object);
}

int GameController::LocalActorNumber() {
    const NetPlayer* local = MatchNetwork::Client().LocalPlayer();
    return local != nullptr ? local->actorNumber : 0;
}

std::optional<int> GameController::ViewIdOf(const CharacterMotor& character) {
    const int viewId = character.ViewId();
    return viewId > 0 ? std::optional<int>(viewId) : std::nullopt;
}

int GameController::OwnerActorOf(const CharacterMotor& character) {
    const std::optional<int> viewId = ViewIdOf(character);
    return viewId ? MatchNetwork::Client().OwnerOf(*viewId) : 0;
}

bool GameController::IsMine(const CharacterMotor& character) {
    return character.IsMine();
}

void GameController::ShareTeamScores() {
    SyncTeamScoreR(teamScores.TeamAScore, teamScores.TeamBScore);
}

void GameController::SendStartBattleRoyale() {
    StartBattleRoyaleR();
}

void GameController::SendBattleRoyaleFinished(const std::string& winnerName) {
    BattleRoyaleFinishedR(winnerName);
}

void GameController::SendToggleFunctionalDoor(const std::string& doorId) {
    ToggleFunctionalDoorRPC(doorId);
}

} // namespace ruckus

/*
 * Answers the match code's questions about the room and carries its calls to the other clients,
 * through the network client. The static initializer pairs each remote method with a name, its
 * targets and its permitted senders, and the Send helpers repeat that same name and target. A
 * receiving client then runs the paired method on its own controller. The room's start time
 * travels separately, as text in a room property, so clients can read it at any later time.
 */
#include "match/GameController.h"

#include "character/CharacterMotor.h"
#include "match/ViewCall.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

// Reader and writer share this key; a different spelling in either would make the start time look
// absent.
constexpr std::string_view StartTimeKey = "starttime";

/// The calls on the controller's scene view. Team scores come from the master client and from
/// any client whose player scored; a door from any client whose player taps it, and the doors'
/// states for a newcomer from the master client.
const bool registered = RpcRegistry::Add("SyncTeamScoreR", &GameController::SyncTeamScoreR, RpcTarget::All,
                                         RpcSenders::AnyMember) &&
                        RpcRegistry::Add("ToggleFunctionalDoorRPC", &GameController::ToggleFunctionalDoorRPC,
                                         RpcTarget::All, RpcSenders::AnyMember) &&
                        RpcRegistry::Add("SetFunctionalDoorRPC", &GameController::SetFunctionalDoorRPC,
                                         RpcTarget::Others, RpcSenders::MasterClient) &&
                        RpcRegistry::Add("StartBattleRoyaleR", &GameController::StartBattleRoyaleR,
                                         RpcTarget::All, RpcSenders::MasterClient) &&
                        RpcRegistry::Add("BattleRoyaleFinishedR", &GameController::BattleRoyaleFinishedR,
                                         RpcTarget::All, RpcSenders::MasterClient);

} // namespace

bool GameController::IsOffline() {
    return Network::Client().IsOffline();
}

bool GameController::IsMasterClient() {
    return Network::Client().IsMasterClient();
}

double GameController::NetworkTime() {
    return Network::Time();
}

std::string GameController::RoomStartTime() {
    const NetRoom* room = Network::Client().CurrentRoom();
    // Outside a room the answer is the same empty text as for a room without the property, so a
    // caller can't tell the two apart.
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

// Overwrites any earlier value without checking who calls, so the caller must decide which client
// writes and when.
void GameController::WriteRoomStartTime() {
    // fmt writes the shortest text that reads back as the same double, with a dot.
    Network::Client().SetRoomProperties({{std::string(StartTimeKey), fmt::format("{}", NetworkTime())}});
}

GameObject* GameController::SpawnNetworked(const std::string& resource, Vector3 position, Quaternion rotation,
                                           std::vector<NetValue> data) {
    return Network::Instantiate(resource, position, rotation, 0, std::move(data));
}

void GameController::DestroyNetworked(GameObject& object) {
    Network::Destroy(object);
}

int GameController::LocalActorNumber() {
    const NetPlayer* local = Network::Client().LocalPlayer();
    return local != nullptr ? local->actorNumber : 0;
}

// View ids start at 1: a character whose id is 0 or less gives an empty result, which callers must
// test before comparing ids.
std::optional<int> GameController::ViewIdOf(const CharacterMotor& character) {
    const int viewId = character.ViewId();
    return viewId > 0 ? std::optional<int>(viewId) : std::nullopt;
}

// A 0 also comes back for a character that has an identity but no owning actor;
// AllPlayersNotDublicated then tells such characters apart by view id.
int GameController::OwnerActorOf(const CharacterMotor& character) {
    const std::optional<int> viewId = ViewIdOf(character);
    return viewId ? Network::Client().OwnerOf(*viewId) : 0;
}

bool GameController::IsMine(const CharacterMotor& character) {
    return character.IsMine();
}

// Sends both totals, not the points just gained, so a receiver replaces its scores and a repeated
// message changes nothing.
void GameController::ShareTeamScores() {
    ViewCall::Send(*this, &GameController::SyncTeamScoreR, "SyncTeamScoreR", RpcTarget::All,
                   teamScores.TeamAScore, teamScores.TeamBScore);
}

void GameController::SendStartBattleRoyale() {
    ViewCall::Send(*this, &GameController::StartBattleRoyaleR, "StartBattleRoyaleR", RpcTarget::All);
}

void GameController::SendBattleRoyaleFinished(const std::string& winnerName) {
    ViewCall::Send(*this, &GameController::BattleRoyaleFinishedR, "BattleRoyaleFinishedR", RpcTarget::All,
                   winnerName);
}

// Carries no state: each receiver flips its own copy of the door, which keeps clients in step only
// if they agreed before.
void GameController::SendToggleFunctionalDoor(const std::string& doorId) {
    ViewCall::Send(*this, &GameController::ToggleFunctionalDoorRPC, "ToggleFunctionalDoorRPC", RpcTarget::All,
                   doorId);
}

// Carries the state itself, unlike the toggle, so a client whose door already stands that way is
// told nothing new. The sender is left out because the state is read from its own doors.
void GameController::SendFunctionalDoorState(const std::string& doorId, bool open) {
    ViewCall::Send(*this, &GameController::SetFunctionalDoorRPC, "SetFunctionalDoorRPC", RpcTarget::Others,
                   doorId, open);
}

} // namespace ruckus

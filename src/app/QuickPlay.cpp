/*
 * Takes a client from the main menu into a match without anyone clicking. Join is a routine that
 * waits for the menu and catalogue, calls Connect, waits again until a match controller exists or
 * failure is filled in, and then calls JoinTeam. Event handlers set up in Connect drive the steps
 * in between, and failure is how they report back to the routine and to the component's owner.
 */
#include "app/QuickPlay.h"

#include "character/CharacterMotor.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/net/Network.h"
#include "shared/EnumNames.h"

namespace ruckus {

bool QuickPlay::IsTeamMode(GameMode mode) {
    // The qualifier picks the free function; without it this method would call itself without end.
    return ruckus::IsTeamMode(mode);
}

// The join spans a change from the menu to a match map, so the object must survive scene loads.
void QuickPlay::Awake() {
    Object::DontDestroyOnLoad(GetGameObject());
}

void QuickPlay::Start() {
    StartRoutine(Join());
}

bool QuickPlay::InMatch() {
    return GameController::LocalPlayer() != nullptr;
}

Routine QuickPlay::Join() {
    // A client without the catalogue (a test's) plays the map it was given. The main menu leaves
    // any room when it shows, so the join waits for it.
    co_await WaitUntil{[] {
        return MultiplayerController::instance() != nullptr &&
               (DataModel::instance() == nullptr || DataModel::isPrefabsLoaded()) &&
               ScreenManager::IsReadyForMatch();
    }};
    Connect();
    // The failure is part of the condition because no match controller may ever appear after a
    // failed connection.
    co_await WaitUntil{[this] { return !failure.empty() || GameController::instance() != nullptr; }};
    if (failure.empty()) {
        JoinTeam();
    }
}

void QuickPlay::Connect() {
    MultiplayerController& rooms = *MultiplayerController::instance();
    MultiplayerController::gameType() = mode;
    const DataModel* catalogue = DataModel::instance();
    // A given map wins, then the catalogue's pick, then Dust when there is no catalogue.
    rooms.selectedMapID = map.value_or(catalogue != nullptr ? catalogue->GetRandomMap(mode) : MapID::Dust);
    // Both handlers are added before ConnectToNetwork is called, so an event raised during that
    // call still finds them.
    subscriptions.push_back(MultiplayerController::JoinedToLobby().Add([&rooms] { rooms.JoinRandomGame(); }));
    subscriptions.push_back(rooms.ConnectionFailed.Add([this] {
        failure = "the room server cannot be reached";
        Log::Error("rooms", "{}", failure);
    }));
    Log::Info("rooms", "quick play: joining a {} room", EnumName(mode));
    rooms.ConnectToNetwork();
}

// Without a chosen team, the actor number decides in team modes: actor 3 goes to TeamA and actor 4
// to TeamB. A client with no local player yet takes TeamA. Outside team modes None is passed on.
void QuickPlay::JoinTeam() const {
    TeamID chosen = team;
    if (chosen == TeamID::None && IsTeamMode(mode)) {
        const NetPlayer* local = Network::Client().LocalPlayer();
        chosen = local != nullptr && local->actorNumber % 2 == 0 ? TeamID::TeamB : TeamID::TeamA;
    }
    Log::Info("rooms", "quick play: joining {}",
              chosen == TeamID::None ? std::string("no team") : EnumName(chosen));
    MultiplayerController::instance()->JoinToTeam(chosen);
}

} // namespace ruckus

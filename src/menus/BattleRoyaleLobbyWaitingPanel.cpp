/*
 * Counts the players in a battle-royale lobby and begins the match when the count equals the
 * room's maximum. In the two battle-royale modes Awake registers the panel as the shared instance
 * and subscribes to the join and leave events. A join recounts through JoinedCount and may launch
 * the StartGame routine, which drops both subscriptions, waits briefly and then asks the match
 * controller to start. A leave only refreshes the number shown.
 */
#include "menus/BattleRoyaleLobbyWaitingPanel.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/net/Network.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

struct BattleRoyaleLobbyWaitingPanelStatics {
    Ref<BattleRoyaleLobbyWaitingPanel> instance;
};

BattleRoyaleLobbyWaitingPanelStatics& Statics() {
    return EngineLocal<BattleRoyaleLobbyWaitingPanelStatics>();
}

const ComponentType<BattleRoyaleLobbyWaitingPanel> type{
    "BattleRoyaleLobbyWaitingPanel",
    {Field("maxPlayersText", &BattleRoyaleLobbyWaitingPanel::maxPlayersText),
     Field("currentPlayersText", &BattleRoyaleLobbyWaitingPanel::currentPlayersText),
     Field("gameStartSoundNope", &BattleRoyaleLobbyWaitingPanel::gameStartSoundNope),
     Field("GO", &BattleRoyaleLobbyWaitingPanel::GO)}};

// Gives 0 while the client is in no room, and the maximum label then reads 0.
int RoomMaxPlayers() {
    const NetRoom* room = Network::Client().CurrentRoom();
    return room != nullptr ? room->maxPlayers : 0;
}

} // namespace

BattleRoyaleLobbyWaitingPanel* BattleRoyaleLobbyWaitingPanel::instance() {
    return Statics().instance.Get();
}

void BattleRoyaleLobbyWaitingPanel::Awake() {
    const GameMode mode = MultiplayerController::gameType();
    if (mode != GameMode::BattleRoyalePvP && mode != GameMode::BattleRoyaleTeams) {
        // Leaving here skips both the registration and the subscriptions, so in other modes this
        // panel neither becomes the shared instance nor reacts to players.
        GetGameObject().SetActive(false);
        return;
    }
    Statics().instance = Ref<BattleRoyaleLobbyWaitingPanel>(this);
    playerJoined =
        GameController::PlayerJoined().Add([this](CharacterMotor& player) { OnNewPlayerConnected(player); });
    playerLeft =
        GameController::PlayerDisconnected().Add([this](CharacterMotor&) { OnPlayerDisconnected(); });
}

void BattleRoyaleLobbyWaitingPanel::Start() {
    if (maxPlayersText) {
        maxPlayersText->text = std::to_string(RoomMaxPlayers());
    }
}

void BattleRoyaleLobbyWaitingPanel::OnDestroy() {
    // Clears the shared reference only while it still points to this panel; otherwise the late
    // destruction of an old panel would erase a newer one that has registered since.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

int BattleRoyaleLobbyWaitingPanel::JoinedCount() {
    const GameController* controller = GameController::instance();
    if (controller == nullptr) {
        return 0;
    }
    const auto all = controller->AllPlayers();
    // Empty entries are left out of the count: a list of four references with one empty gives 3.
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const auto& entry) { return bool(entry); }));
}

void BattleRoyaleLobbyWaitingPanel::OnNewPlayerConnected(CharacterMotor& player) {
    Log::Info("menus", "OnNewPlayerConnected {}", player.playerInfo.name);
    // The joining character is not listed yet and the local one is listed twice, so this counts
    // the characters that have joined, the new one included.
    const int joined = JoinedCount();
    if (currentPlayersText) {
        currentPlayersText->text = std::to_string(joined);
    }
    // With a maximum of 4, the join that brings the count to 4 launches the start, while one that
    // brings it to 3 only updates the label.
    if (joined == RoomMaxPlayers()) {
        StartRoutine(StartGame());
    }
}

void BattleRoyaleLobbyWaitingPanel::OnPlayerDisconnected() {
    if (currentPlayersText) {
        currentPlayersText->text = std::to_string(JoinedCount());
    }
}

Routine BattleRoyaleLobbyWaitingPanel::StartGame() {
    if (gameStartSoundNope) {
        gameStartSoundNope->Play();
    }
    // Both subscriptions end before the wait, so a join or leave during the delay neither changes
    // the label nor launches a second StartGame.
    playerJoined.Reset();
    playerLeft.Reset();
    if (GO) {
        GO->SetActive(false);
    }
    co_await WaitSeconds{kStartDelaySeconds};
    // Looked up after the wait, because a controller found before it could be gone by the time the
    // routine resumes.
    if (GameController* controller = GameController::instance()) {
        controller->StartBattleRoyaleGame();
    }
    GetGameObject().SetActive(false);
    isWaiting = false;
}

} // namespace ruckus

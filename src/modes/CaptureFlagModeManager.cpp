/*
 * Keeps the two teams' capture counts and tells listeners when they change. Captures, resets and
 * counts from the network all pass through SetScores, the one place that stores them and raises
 * the event. The instance and the event live outside the object, so listeners can subscribe
 * without a manager at hand.
 */
#include "modes/CaptureFlagModeManager.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/GameMessageLogger.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/net/RpcRegistry.h"

#include <algorithm>
#include <limits>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "flags";
constexpr const char* CapturedMessage = "Flag captured! +1 score";

struct CaptureFlagModeManagerStatics {
    Ref<CaptureFlagModeManager> instance;
    Event<> ScoresChanged;
};

const ComponentType<CaptureFlagModeManager> type{"CaptureFlagModeManager"};

/// The counts come from the client that acts for the manager.
const bool registered =
    RpcRegistry::Add("SyncCFScore", &CaptureFlagModeManager::SyncCFScore, RpcTarget::All, RpcSenders::Owner);

// Stops at the largest int, since overflow of a signed number is undefined.
int AddOne(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

} // namespace

CaptureFlagModeManager* CaptureFlagModeManager::instance() {
    return EngineLocal<CaptureFlagModeManagerStatics>().instance.Get();
}

Event<>& CaptureFlagModeManager::ScoresChanged() {
    return EngineLocal<CaptureFlagModeManagerStatics>().ScoresChanged;
}

void CaptureFlagModeManager::Awake() {
    EngineLocal<CaptureFlagModeManagerStatics>().instance = Ref<CaptureFlagModeManager>(this);
}

void CaptureFlagModeManager::Start() {
    if (MultiplayerController::gameType() != GameMode::CaptureFlag) {
        // The return must follow, or an object on its way out would still subscribe to arrivals.
        Destroy(*this);
        return;
    }
    playerJoined = GameController::PlayerJoined().Add([this](CharacterMotor&) {
        const NetView* view = ViewCall::ViewOf(*this);
        // The handler runs on every client that has the manager, but only the owner of its view
        // sends. The message goes to all, so those already playing are brought to the same counts
        // as the newcomer.
        if (view != nullptr && view->IsMine()) {
            view->Rpc("SyncCFScore", RpcTarget::All, teamAScore, teamBScore);
        }
    });
}

void CaptureFlagModeManager::OnDestroy() {
    auto& statics = EngineLocal<CaptureFlagModeManagerStatics>();
    // Leaves the entry alone if another manager has taken it over since.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void CaptureFlagModeManager::OnFlagCaptured(TeamID team, const CharacterMotor& owner) {
    if (team == TeamID::TeamA) {
        SetScores(AddOne(teamAScore), teamBScore);
    } else if (team == TeamID::TeamB) {
        // A capture for no team changes no count and raises no event.
        SetScores(teamAScore, AddOne(teamBScore));
    }
    if (owner.IsLocalPlayer()) {
        if (GameMessageLogger* logger = GameMessageLogger::instance()) {
            logger->LogMessage(CapturedMessage);
        }
    }
}

int CaptureFlagModeManager::MyTeamScore(TeamID team) const {
    switch (team) {
    case TeamID::TeamA:
        return teamAScore;
    case TeamID::TeamB:
        return teamBScore;
    case TeamID::None:
        break;
    }
    return -1;
}

void CaptureFlagModeManager::ResetScores() {
    SetScores(0, 0);
}

void CaptureFlagModeManager::SyncCFScore(int a, int b) {
    if (a < 0 || b < 0) {
        Log::Warning(Tag, "capture counts {} and {} from the network are below 0; counting them as 0", a, b);
    }
    // Each count is limited on its own: -3 and 2 become 0 and 2.
    SetScores(std::max(a, 0), std::max(b, 0));
}

void CaptureFlagModeManager::SetScores(int a, int b) {
    teamAScore = a;
    teamBScore = b;
    // Raised after both counts are stored, so a listener never reads one new and one old.
    ScoresChanged().Raise();
}

} // namespace ruckus

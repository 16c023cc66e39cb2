/*
 * Runs one match in the game scene: it restores a saved map, brings in the local character, keeps
 * the match clock and leads back to the main menu. Joining is a chain of routines, from StartUp
 * through OnCompletlyConnected and JoinRoutine to WaitForStartTime, which sets isJoinedRoom; until
 * then Update leaves the clock alone. The master client writes the room's start time and the
 * clients read it, so they count periods from a common origin. Configuration and events live in
 * GameControllerStatics, outside the component.
 */
#include "match/GameController.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "localization/LocalizatioManager.h"
#include "match/GameMessageLogger.h"
#include "match/MultiplayerController.h"
#include "match/OwnershipGrants.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/math/Mathf.h"
#include "platform/net/Network.h"
#include "platform/services/Application.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "match";
constexpr float MatchFinishedResetDelay = 0.82f;

struct GameControllerStatics {
    Ref<GameController> instance;
    GameConfigData gameConfigData;
    PlayerConfigData playerConfigData;
    bool isMobile = false;
    Event<CharacterMotor&> OurPlayerCreated;
    Event<CharacterMotor&> PlayerJoined;
    Event<CharacterMotor&> PlayerDisconnected;
    Event<CharacterMotor&> PlayerKilled;
    Event<> OurPlayerKilled;
    Event<> PlayerMakeKill;
    Event<> PlayerMakeKillAssist;
    Event<> ContinueMatch;
    Event<const std::string&> BattleRoyaleFinished;
    Event<> MatchFinidhed;
    Event<> TeamScoresChanged;
    Event<> TeamSelectionRequested;
    Event<> GoingToMainMenu;
};

GameControllerStatics& Statics() {
    return EngineLocal<GameControllerStatics>();
}

const ComponentType<GameController> type{"GameController"};

GameMode Mode() {
    return MultiplayerController::gameType();
}

/// Modes whose local character joins without waiting for the team panel.
bool JoinsAtOnce(GameMode mode) {
    switch (mode) {
    case GameMode::PvPsandbox:
    case GameMode::Sandbox:
    case GameMode::BattleGrd:
    case GameMode::RPGBattle:
    case GameMode::BHop:
    case GameMode::ZombieApocalypse:
    case GameMode::ShotgunsOnly:
    case GameMode::Survival:
        return true;
    default:
        return false;
    }
}

// Together with ClockOnly this leaves TeamFight, CaptureFlag and BHop as the modes where a
// finished period ends a match.
bool RunsMatchClock(GameMode mode) {
    return mode == GameMode::TeamFight || mode == GameMode::Sandbox || mode == GameMode::CaptureFlag ||
           mode == GameMode::BHop || mode == GameMode::ShotgunsOnly;
}

/// Modes where the clock only counts periods and never ends a match.
bool ClockOnly(GameMode mode) {
    return mode == GameMode::Sandbox || mode == GameMode::ShotgunsOnly;
}

/// A start time as the room carries it; none for text that is no finite number.
std::optional<double> ParseStartTime(std::string_view text) {
    // from_chars does not skip leading blanks, and trailing ones would fail the ptr != end test,
    // so both are trimmed first. The cast matters because isspace is undefined for negative char
    // values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12abc" parses but leaves ptr
    // short of end and is refused. It also accepts "inf" and "nan", which the isfinite test
    // rejects.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

GameController* GameController::instance() {
    return Statics().instance.Get();
}

// None both when there is no controller and when the character has not been created or is gone.
CharacterMotor* GameController::LocalPlayer() {
    const GameController* controller = instance();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}
GameConfigData& GameController::gameConfigData() {
    return Statics().gameConfigData;
}
PlayerConfigData& GameController::playerConfigData() {
    return Statics().playerConfigData;
}
bool GameController::isMobile() {
    return Statics().isMobile;
}
Event<CharacterMotor&>& GameController::OurPlayerCreated() {
    return Statics().OurPlayerCreated;
}
Event<CharacterMotor&>& GameController::PlayerJoined() {
    return Statics().PlayerJoined;
}
Event<CharacterMotor&>& GameController::PlayerDisconnected() {
    return Statics().PlayerDisconnected;
}
Event<CharacterMotor&>& GameController::PlayerKilled() {
    return Statics().PlayerKilled;
}
Event<>& GameController::OurPlayerKilled() {
    return Statics().OurPlayerKilled;
}
Event<>& GameController::PlayerMakeKill() {
    return Statics().PlayerMakeKill;
}
Event<>& GameController::PlayerMakeKillAssist() {
    return Statics().PlayerMakeKillAssist;
}
Event<>& GameController::ContinueMatch() {
    return Statics().ContinueMatch;
}
Event<const std::string&>& GameController::BattleRoyaleFinished() {
    return Statics().BattleRoyaleFinished;
}
Event<>& GameController::MatchFinidhed() {
    return Statics().MatchFinidhed;
}
Event<>& GameController::TeamScoresChanged() {
    return Statics().TeamScoresChanged;
}
Event<>& GameController::TeamSelectionRequested() {
    return Statics().TeamSelectionRequested;
}
Event<>& GameController::GoingToMainMenu() {
    return Statics().GoingToMainMenu;
}

void GameController::Awake() {
    Statics().instance = Ref<GameController>(this);
    const RuntimePlatform platform = Application::Platform();
    Statics().isMobile = platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
    // The callback captures this, so it must not run once the controller is destroyed.
    masterClientChanged =
        MultiplayerController::MasterClientChanged().Add([this] { OnMasterClientChanged(); });
    ownershipRequested = Network::OwnershipRequested().Add(
        [](NetView& view, int requester) { OwnershipGrants::Decide(view, requester); });
    savedObjectsLeftOut = RestoreSavedGame();
}

// Spawns the saved objects and returns how many were left out: those skipped earlier, those over
// the limit and those without a usable prefab. With a limit of 100, 130 items and skippedRecords
// at 2, the result is 32 plus any unusable ones among the first 100.
int GameController::RestoreSavedGame() const {
    const SavedGameInfo& saved = gameConfigData().savedGame;
    if (!saved.items) {
        return 0;
    }
    const std::vector<SavedItem>& items = *saved.items;
    // A saved map takes no more objects than the map allows.
    const ArenaScript* arena = Object::FindObjectOfType<ArenaScript>();
    // The max keeps a negative count from turning into a huge size_t. Without an arena the limit
    // is 100.
    const size_t limit = static_cast<size_t>(std::max(0, arena != nullptr ? arena->maxInvObjectsCount : 100));
    int leftOut = saved.skippedRecords;
    if (items.size() > limit) {
        Log::Warning(Tag, "the saved map holds {} objects; this map takes {}", items.size(), limit);
        leftOut += static_cast<int>(items.size() - limit);
    }
    for (size_t index = 0; index < std::min(limit, items.size()); ++index) {
        const SavedItem& item = items[index];
        if (item._prefabName.empty() || !Resources::Exists(item._prefabName)) {
            // A skipped item still uses up its place under the limit; items beyond it do not move
            // up.
            ++leftOut;
            continue;
        }
        SpawnNetworked(item._prefabName, item.pos, Quaternion::Euler(item.rot), {});
    }
    return leftOut;
}

void GameController::Start() {
    StartRoutine(StartUp());
}

Routine GameController::StartUp() {
    teamScores = {};
    if (const StorageController* storage = StorageController::instance()) {
        playerConfigData().SelectedSkinIndex = storage->SelectedPlayer();
    }
    co_await NextFrame{};
    if (savedObjectsLeftOut > 0) {
        // The message line wakes with the scene: told once the scene stands.
        if (GameMessageLogger* messages = GameMessageLogger::instance()) {
            messages->LogMessage(LocalizatioManager::GetStringByKey("sb_load_trimmed"));
        }
    }
    // A listener may call OnCompletlyConnected during this event, so the call below can be the
    // second one; joinStarted makes it harmless.
    TeamSelectionRequested().Raise();
    if (JoinsAtOnce(Mode())) {
        OnCompletlyConnected();
    }
}

void GameController::OnCompletlyConnected() {
    // The team panel joins in every mode, and some modes also join at once.
    if (joinStarted) {
        return;
    }
    joinStarted = true;
    StartRoutine(JoinRoutine());
}

Routine GameController::JoinRoutine() {
    if (IsOffline()) {
        co_await NextFrame{};
    } else {
        // Online, the character is not created until the network clock reads at least one second.
        co_await WaitWhile{[] { return NetworkTime() < 1.0; }};
    }
    if (!OurPlayer) {
        CreateOurPlayer();
    }
    co_await NextFrame{};
    StartRoutine(WaitForStartTime());
}

// Settles the origin of the match clock. The master writes it; then master and clients alike wait
// for the room to carry it and parse the same text.
Routine GameController::WaitForStartTime() {
    if (IsOffline()) {
        co_await NextFrame{};
    } else {
        co_await WaitWhile{[] { return NetworkTime() < 0.0001; }};
    }
    if (IsMasterClient()) {
        WriteRoomStartTime();
    }
    co_await WaitUntil{[] { return !RoomStartTime().empty(); }};
    const std::string text = RoomStartTime();
    const std::optional<double> start = ParseStartTime(text);
    if (!start) {
        Log::Warning(Tag, "the room's start time '{}' is no number; counting from now", text);
    }
    // An unreadable start time falls back to the current network time, so this client's clock
    // still runs but starts its own count.
    gameStartTime = start.value_or(NetworkTime());
    // Set last, because CheckMatchEndTime starts using gameStartTime as soon as this is true.
    isJoinedRoom = true;
}

void GameController::OnMasterClientChanged() {
    if (!IsMasterClient()) {
        return;
    }
    // The master that should have written the start time may have left before it did.
    if (RoomStartTime().empty()) {
        WriteRoomStartTime();
    }
    ShareTeamScores();
}

void GameController::Update() {
    CheckMatchEndTime();
}

// Divides the time since the room's start into periods of levelDuration. With 220 s and 500 s
// elapsed, 500 / 220 truncates to index 2, and 220 - (500 - 440) leaves 160 s. Moving on to the
// next index is what ends a match.
void GameController::CheckMatchEndTime() {
    const GameMode mode = Mode();
    if (!RunsMatchClock(mode) || !isJoinedRoom) {
        return;
    }
    const double duration = gameConfigData().levelDuration;
    const double elapsed = NetworkTime() - gameStartTime;
    matchIndex = Mathf::SaturateToInt(std::trunc(elapsed / duration));
    // A negative value means no period has been seen yet. Taking over the current one keeps a
    // player who joins in period 3 from setting off a match end at once.
    if (prevMatchIndex < 0) {
        prevMatchIndex = matchIndex;
    }
    TimeUntilTheEndOfLevel = duration - (static_cast<float>(elapsed) - duration * matchIndex);
    if (matchIndex == prevMatchIndex + 1) {
        prevMatchIndex = matchIndex;
        if (ClockOnly(mode)) {
            return;
        }
        FinishTimedMatch();
    }
    // Narrowing elapsed to float can round it up, so the remainder may come out slightly below
    // zero at the end of a period.
    if (TimeUntilTheEndOfLevel < 0) {
        TimeUntilTheEndOfLevel = 0;
    }
}

void GameController::FinishTimedMatch() {
    // matchIndex has already moved on here, so the end of the room's first match is logged as
    // match 1.
    Log::Info(Tag, "MatchFinidhed: match {} of the room ended at {:.1f} s", matchIndex,
              NetworkTime() - gameStartTime);
    MatchFinidhed().Raise();
    StartRoutine(MatchFinishedRoutine());
    if (OurPlayer) {
        OurPlayer->EnterPauseMode();
    }
}

// The scores remain in place for the length of the delay after MatchFinidhed. Only the master
// clears and shares them, and only in TeamFight.
Routine GameController::MatchFinishedRoutine() {
    co_await WaitSeconds{MatchFinishedResetDelay};
    if (Mode() == GameMode::TeamFight && IsMasterClient()) {
        teamScores = {};
        ShareTeamScores();
    }
    // Tested again after the wait, since the character may have been destroyed in the meantime.
    if (OurPlayer) {
        OurPlayer->ResetOnPlayAgain();
    }
}

void GameController::OnClickPlayAgain() {
    // Without a character nothing happens, and ContinueMatch is not raised either.
    if (!OurPlayer) {
        return;
    }
    OurPlayer->OutFromPauseMode();
    OurPlayer->ResetOnPlayAgain();
    // The game window brings the match interface back and hides the final table.
    ContinueMatch().Raise();
}

void GameController::GoToMainMenu() {
    Log::Info(Tag, "------GoToMainMenu---------");
    StartRoutine(GoToMainMenuRoutine());
}

// The order matters: the networked character is destroyed while the connection still exists, then
// the room is left, and the scene changes last. A frame passes between the steps, so each can take
// effect before the next.
Routine GameController::GoToMainMenuRoutine() {
    GoingToMainMenu().Raise();
    co_await NextFrame{};
    if (OurPlayer) {
        DestroyNetworked(OurPlayer->GetGameObject());
    }
    co_await NextFrame{};
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->DisconnectFromNetwork();
    }
    co_await NextFrame{};
    Engine::Current().LoadScene("MainMenu");
}

void GameController::OnDestroy() {
    // The configuration outlives this component, so the restored items are dropped here; otherwise
    // the next match would spawn them again.
    gameConfigData().savedGame.items.reset();
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->OnGameSceneLeave();
    }
    // Awake registers a new controller without looking at the old one, so a successor may already
    // be in place and must not be cleared.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

} // namespace ruckus

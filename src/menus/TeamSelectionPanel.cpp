/*
 * Runs the start-of-match team choice, from the mode's first decision to the call that joins the
 * match. Show either joins at once or opens the panel and starts a routine, which after a short
 * delay lists the players and fills the two team counts. Those counts drive the buttons, the
 * automatic choice and the fallback when the time runs out. Update lists the teams again after
 * arrivals or departures and counts the time down. Buttons, routine and timer all end in
 * JoinToTeam, where the joined flag lets only the first of them through.
 */
#include "menus/TeamSelectionPanel.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/ScreenParts.h"
#include "menus/TeamJoiningPlayerRow.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/net/Network.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<TeamSelectionPanel> type{
    "TeamSelectionPanel",
    {Field("TeamJoiningPlayerRowPrefab", &TeamSelectionPanel::TeamJoiningPlayerRowPrefab),
     Field("TeamAPlayersScrollContent", &TeamSelectionPanel::TeamAPlayersScrollContent),
     Field("TeamBPlayersScrollContent", &TeamSelectionPanel::TeamBPlayersScrollContent),
     Field("SelectTeamA_Btn", &TeamSelectionPanel::SelectTeamA_Btn),
     Field("SelectTeamB_Btn", &TeamSelectionPanel::SelectTeamB_Btn),
     Field("FullTeamA_Btn", &TeamSelectionPanel::FullTeamA_Btn),
     Field("FullTeamB_Btn", &TeamSelectionPanel::FullTeamB_Btn), Field("timer", &TeamSelectionPanel::timer),
     Field("loading", &TeamSelectionPanel::loading),
     Field("lobbyWaitingPanel", &TeamSelectionPanel::lobbyWaitingPanel),
     Field("rowStep", &TeamSelectionPanel::rowStep)},
    {Method("JoinToTeam_A", &TeamSelectionPanel::JoinToTeam_A),
     Method("JoinToTeam_B", &TeamSelectionPanel::JoinToTeam_B)}};

/// The offline room holds as many as a room of the server.
constexpr int kOfflineMaxPlayers = 10;

void ShowMatchInterface(bool shown) {
    if (GameWindow* window = GameWindow::instance()) {
        window->ShowMainUI(shown);
    }
}

int RoomMaxPlayers() {
    const NetRoom* room = Network::Client().CurrentRoom();
    return room != nullptr ? room->maxPlayers : kOfflineMaxPlayers;
}

} // namespace

void TeamSelectionPanel::Awake() {
    // Another way into the match (a command-line team, a test) makes the panel's choice moot.
    ourPlayerCreated = GameController::OurPlayerCreated().Add([this](CharacterMotor&) {
        // JoinToTeam sets joined before it asks for the match, so this branch acts only on a
        // character that came about some other way while the panel was up.
        if (!joined && GetGameObject().ActiveSelf()) {
            joined = true;
            GetGameObject().SetActive(false);
            ShowMatchInterface(true);
        }
    });
    // Before the first listing this stays false, so an early arrival cannot bring the listing
    // forward past its delay. Afterwards it only marks the lists; several events in one frame cost
    // a single rebuild in Update.
    playerJoined = GameController::PlayerJoined().Add([this](CharacterMotor&) { listChanged = listed; });
    playerLeft = GameController::PlayerDisconnected().Add([this](CharacterMotor&) { listChanged = listed; });
}

void TeamSelectionPanel::Show() {
    // The player may have joined another way already (a team from the command line).
    if (const GameController* controller = GameController::instance();
        controller && controller->JoinStarted()) {
        // Stops Update's timer too, which would otherwise go on to join a second time.
        joined = true;
        return;
    }
    const bool offline = Network::Client().IsOffline();
    switch (MultiplayerController::gameType()) {
    case GameMode::TeamFight:
        StartTeamChoice();
        break;
    case GameMode::BattleRoyaleTeams:
        ScreenParts::SetShown(lobbyWaitingPanel, true);
        StartTeamChoice();
        break;
    case GameMode::BattleRoyalePvP:
        ScreenParts::SetShown(lobbyWaitingPanel, true);
        JoinToTeam(TeamID::None);
        break;
    case GameMode::Sandbox:
    case GameMode::ShotgunsOnly:
    case GameMode::Survival:
        // Offline the player gets team A; in a room these modes are played without teams.
        JoinToTeam(offline ? TeamID::TeamA : TeamID::None);
        break;
    case GameMode::PvPsandbox:
    case GameMode::BattleGrd:
    case GameMode::RPGBattle:
    case GameMode::BHop:
    case GameMode::ZombieApocalypse:
        JoinToTeam(TeamID::None);
        break;
    case GameMode::ZombieSurvival:
    case GameMode::CaptureFlag:
        break;
    }
}

void TeamSelectionPanel::JoinToTeam(TeamID team) {
    if (joined) {
        return;
    }
    // Set before anything else, so that the character created by this join finds the choice
    // already made and the handler from Awake does nothing.
    joined = true;
    Log::Info("menus", "team panel: joining {}", MultiplayerController::GetTeamCustomName(team));
    GetGameObject().SetActive(false);
    ShowMatchInterface(true);
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->JoinToTeam(team);
    }
}

void TeamSelectionPanel::StartTeamChoice() {
    GetGameObject().SetActive(true);
    ScreenParts::SetShown(FullTeamA_Btn, false);
    ScreenParts::SetShown(FullTeamB_Btn, false);
    ScreenParts::SetShown(loading, false);
    // Update counts down whenever the panel is active and nobody has joined, so the time is set
    // afresh for the choice that starts now.
    timeCounter = kChoiceSeconds;
    StartRoutine(TeamChoice());
}

Routine TeamSelectionPanel::TeamChoice() {
    // The match's interface stays hidden until JoinToTeam, or the handler for a character created
    // another way, shows it again.
    ShowMatchInterface(false);
    co_await WaitSeconds{kListDelaySeconds};
    ListTeams();
    // Needs the counts that ListTeams has just filled. If the player picked a team during the
    // wait, the joins below return at once.
    const TeamID smaller = SmallerTeam();
    const GameMode mode = MultiplayerController::gameType();
    // With equal teams nothing is joined here: the choice stays with the player, then with the
    // timer.
    if (mode == GameMode::BattleRoyaleTeams && smaller != TeamID::None) {
        JoinToTeam(smaller);
    } else if (mode == GameMode::TeamFight && RoomMaxPlayers() == 1) {
        // In a room for one, half the places rounds down to 0, so ShowTeamButtons marks both empty
        // teams as full and offers no button to pick one. The only player is therefore put in team
        // A directly.
        JoinToTeam(TeamID::TeamA);
    }
}

// Rebuilds both lists from nothing, so counts and rows cannot drift from the controller's players.
// Players without a team are in neither list and count for neither side.
void TeamSelectionPanel::ListTeams() {
    ClearList(TeamAPlayersScrollContent);
    ClearList(TeamBPlayersScrollContent);
    teamA_count = 0;
    teamB_count = 0;
    if (const GameController* controller = GameController::instance()) {
        for (const Ref<CharacterMotor>& entry : controller->Players) {
            const CharacterMotor* character = entry.Get();
            if (character == nullptr) {
                continue;
            }
            if (character->myTeam == TeamID::TeamA) {
                // The old count is the row's index and the raised one the new total: the first
                // player gets row 0 and leaves the count at 1. The count rises even when AddRow
                // has no list or prefab to work with, so the team choice does not depend on the
                // rows.
                AddRow(TeamAPlayersScrollContent, teamA_count++, character->playerInfo.name,
                       character->fragsCount);
            } else if (character->myTeam == TeamID::TeamB) {
                AddRow(TeamBPlayersScrollContent, teamB_count++, character->playerInfo.name,
                       character->fragsCount);
            }
        }
    }
    ShowTeamButtons();
    listed = true;
    listChanged = false;
}

void TeamSelectionPanel::ClearList(const Ref<RectTransform>& list) const {
    if (!list) {
        return;
    }
    const Transform& content = list->GetTransform();
    // Goes from the last child to the first, so a row that leaves the list at once does not shift
    // the ones still to be visited.
    for (int index = content.ChildCount() - 1; index >= 0; --index) {
        ScreenParts::RemoveRow(content.GetChild(index)->GetGameObject());
    }
}

void TeamSelectionPanel::AddRow(const Ref<RectTransform>& list, int index, const std::string& name,
                                int frags) const {
    if (!list || !TeamJoiningPlayerRowPrefab) {
        return;
    }
    // With the default step of -50 the third player, index 2, is placed at -100.
    GameObject& row =
        ScreenParts::AddRow(*TeamJoiningPlayerRowPrefab, *list, {0.0f, rowStep * static_cast<float>(index)});
    if (TeamJoiningPlayerRow* item = row.GetComponent<TeamJoiningPlayerRow>()) {
        item->SetPlayerName(name);
        item->SetFragsCount(frags);
    }
}

void TeamSelectionPanel::ShowTeamButtons() const {
    // Half the room rounded down is a team's limit: 10 places give 5 a side, 7 give 3. A team
    // above the limit shows neither button.
    const int half = static_cast<int>(std::floor(RoomMaxPlayers() * 0.5));
    ScreenParts::SetShown(SelectTeamA_Btn, teamA_count < half);
    ScreenParts::SetShown(FullTeamA_Btn, teamA_count == half);
    ScreenParts::SetShown(SelectTeamB_Btn, teamB_count < half);
    ScreenParts::SetShown(FullTeamB_Btn, teamB_count == half);
}

TeamID TeamSelectionPanel::SmallerTeam() const {
    if (teamA_count < teamB_count) {
        return TeamID::TeamA;
    }
    return teamB_count < teamA_count ? TeamID::TeamB : TeamID::None;
}

void TeamSelectionPanel::Update() {
    if (joined) {
        return;
    }
    // Comes before the timer, so a join made in this frame weighs the teams as they are now.
    if (listChanged) {
        ListTeams();
    }
    RunTimer();
}

void TeamSelectionPanel::RunTimer() {
    timeCounter -= Time::DeltaTime();
    if (timer) {
        // The cast cuts off the fraction: 11.4 shows as "11", and the last second as "00" until
        // the time is up.
        timer->text = timeCounter > 0.0f ? fmt::format("{:02d}", static_cast<int>(timeCounter))
                                         : std::string("Joining random...");
    }
    if (timeCounter < kLoadingAfter) {
        ScreenParts::SetShown(loading, true);
    }
    // Without a listing both counts would still be 0 and the teams would look equal. From the
    // start of the choice the join comes after about 13.3 s: 12 to choose and 1.3 beyond.
    if (timeCounter < kJoinAfter && listed) {
        const TeamID smaller = SmallerTeam();
        // The smaller team wins; equal teams are settled by an even draw.
        JoinToTeam(smaller != TeamID::None  ? smaller
                   : Random::Value() > 0.5f ? TeamID::TeamA
                                            : TeamID::TeamB);
    }
}

} // namespace ruckus

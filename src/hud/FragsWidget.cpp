/*
 * Picks the score panel for the game mode and keeps its labels in step with the match. Awake
 * subscribes to the events, and Start sets the panel, the team colours and the first numbers. Kill
 * and team score events only raise countsChanged, which LateUpdate turns into one
 * UpdateFragsCount, while living players and captured flags are written as soon as their events
 * arrive. The two team labels are shared: UpdateFragsCount writes them in a team fight,
 * ShowCaptureCounts in capture the flag.
 */
#include "hud/FragsWidget.h"

#include "character/CharacterMotor.h"
#include "hud/WidgetValues.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "modes/CaptureFlagModeManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<FragsWidget> type{
    "FragsWidget",
    {Field("DeathMatchPanel", &FragsWidget::DeathMatchPanel),
     Field("TeamFightPanel", &FragsWidget::TeamFightPanel),
     Field("ZombieSurvPanel", &FragsWidget::ZombieSurvPanel),
     Field("BattleRoyalePvPPanel", &FragsWidget::BattleRoyalePvPPanel),
     Field("BattleRoyaleTeamsPanel", &FragsWidget::BattleRoyaleTeamsPanel),
     Field("fragsCount", &FragsWidget::fragsCount), Field("TeamA_fragsCount", &FragsWidget::TeamA_fragsCount),
     Field("TeamB_fragsCount", &FragsWidget::TeamB_fragsCount), Field("curZWave", &FragsWidget::curZWave),
     Field("battleRoyalePvPalivesText", &FragsWidget::battleRoyalePvPalivesText),
     Field("teamA_icon", &FragsWidget::teamA_icon), Field("teamB_icon", &FragsWidget::teamB_icon),
     Field("OtherPlayersListBtn", &FragsWidget::OtherPlayersListBtn),
     Field("teamA_indc", &FragsWidget::teamA_indc), Field("teamB_indc", &FragsWidget::teamB_indc)}};

} // namespace

void FragsWidget::Awake() {
    WidgetValues::SetNumber(fragsCount, 0);
    // The living count is refreshed at once, but the kill labels only get the flag, because their
    // counters may still change within this frame.
    ourPlayerCreated = GameController::OurPlayerCreated().Add([this](CharacterMotor&) {
        UpdateAliveCount();
        countsChanged = true;
    });
    // A character reads its team from its spawn data just before it reports its start.
    playerJoined = GameController::PlayerJoined().Add([this](CharacterMotor& character) {
        // Joins of other characters are ignored, since the marker concerns the local player's team
        // alone.
        if (&character == GameController::LocalPlayer()) {
            ShowTeamMarker(character.myTeam);
            if (MultiplayerController::gameType() == GameMode::CaptureFlag) {
                // The order of the two counts depends on the local player's team, so they are
                // written again now that it is known.
                ShowCaptureCounts();
            }
        }
    });
    playerKilled = GameController::PlayerKilled().Add([this](CharacterMotor&) {
        UpdateAliveCount();
        countsChanged = true;
    });
    scoreChanged = CharacterMotor::ScoreChanged().Add([this](CharacterMotor&) { countsChanged = true; });
    teamScoresChanged = GameController::TeamScoresChanged().Add([this] { countsChanged = true; });
    capturesChanged = CaptureFlagModeManager::ScoresChanged().Add([this] { ShowCaptureCounts(); });
}

void FragsWidget::Start() {
    // Both markers start hidden; a join of the local player after this point turns one of them on.
    WidgetValues::Show(teamA_indc, false);
    WidgetValues::Show(teamB_indc, false);
    ShowModePanel();
    if (const DataModel* catalogue = DataModel::instance()) {
        if (teamA_icon) {
            teamA_icon->color = catalogue->teamA_Color;
        }
        if (teamB_icon) {
            teamB_icon->color = catalogue->teamB_Color;
        }
    }
    UpdateFragsCount();
    if (MultiplayerController::gameType() == GameMode::CaptureFlag) {
        ShowCaptureCounts();
    }
}

void FragsWidget::ShowCaptureCounts() {
    const CaptureFlagModeManager* manager = CaptureFlagModeManager::instance();
    const CharacterMotor* local = GameController::LocalPlayer();
    if (manager == nullptr) {
        return;
    }
    // The local player's own team first.
    const bool inTeamB = local != nullptr && local->myTeam == TeamID::TeamB;
    // With team A on 2 and team B on 3, a team B player reads 3 then 2, and a team A player 2 then
    // 3. While there is no local character, team A comes first.
    UpdateCaptuedFlagsCount(inTeamB ? manager->teamBScore : manager->teamAScore,
                            inTeamB ? manager->teamAScore : manager->teamBScore);
}

void FragsWidget::ShowModePanel() {
    switch (MultiplayerController::gameType()) {
    case GameMode::PvPsandbox:
    case GameMode::ZombieApocalypse:
        WidgetValues::Show(DeathMatchPanel, true);
        WidgetValues::Show(TeamFightPanel, false);
        WidgetValues::Show(ZombieSurvPanel, false);
        break;
    case GameMode::TeamFight:
    case GameMode::CaptureFlag:
        WidgetValues::Show(TeamFightPanel, true);
        WidgetValues::Show(DeathMatchPanel, false);
        WidgetValues::Show(ZombieSurvPanel, false);
        break;
    case GameMode::BattleRoyalePvP:
        // The battle royale cases only switch their own panel on and leave the others as the scene
        // set them; a mode without a case changes none.
        WidgetValues::Show(BattleRoyalePvPPanel, true);
        break;
    case GameMode::BattleRoyaleTeams:
        WidgetValues::Show(BattleRoyaleTeamsPanel, true);
        break;
    default:
        break;
    }
}

void FragsWidget::ShowTeamMarker(TeamID team) {
    if (MultiplayerController::gameType() == GameMode::CaptureFlag) {
        // The flag counts show the local player's own team on team A's side.
        team = TeamID::TeamA;
    }
    WidgetValues::Show(teamA_indc, team == TeamID::TeamA);
    WidgetValues::Show(teamB_indc, team != TeamID::TeamA);
}

void FragsWidget::UpdateAliveCount() {
    const GameController* controller = GameController::instance();
    // Tested before the living players are gathered, so a scene without this label does not pay
    // for the list.
    if (!battleRoyalePvPalivesText || controller == nullptr) {
        return;
    }
    WidgetValues::SetNumber(battleRoyalePvPalivesText, static_cast<int>(controller->LivingPlayers().size()));
}

void FragsWidget::LateUpdate() {
    if (countsChanged) {
        // However many events came in this frame, the labels are written once. The flag is lowered
        // first, so a change announced during the refresh is kept for the next frame.
        countsChanged = false;
        UpdateFragsCount();
    }
}

void FragsWidget::UpdateFragsCount() {
    const GameController* controller = GameController::instance();
    if (controller == nullptr) {
        return;
    }
    // The other modes, capture the flag included, fall to the branch below, which writes only the
    // kill label and so leaves the flag counts alone.
    if (MultiplayerController::gameType() == GameMode::TeamFight) {
        WidgetValues::SetNumber(TeamA_fragsCount, controller->teamScores.TeamAScore);
        WidgetValues::SetNumber(TeamB_fragsCount, controller->teamScores.TeamBScore);
    } else if (const CharacterMotor* local = controller->OurPlayer.Get()) {
        // Without a local character the label keeps its last number, at first the 0 set in Awake.
        WidgetValues::SetNumber(fragsCount, local->fragsCount);
    }
}

void FragsWidget::UpdateCaptuedFlagsCount(int score1, int score2) {
    // In this mode the labels stand for first and second side, so score1 may belong to team B.
    WidgetValues::SetNumber(TeamA_fragsCount, score1);
    WidgetValues::SetNumber(TeamB_fragsCount, score2);
}

} // namespace ruckus

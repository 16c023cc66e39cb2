/*
 * Ends a capture-the-flag match on screen: shows both scores, decides whether the local player
 * won, and pays the matching reward. ShowTable takes the scores from the mode's manager and passes
 * them to ShowScores, which does the rest and can also be called directly with scores. The lock
 * panel, reward labels and exit buttons go through helpers of FinalTable, and the winner comes
 * from TeamFightFinalTable.
 */
#include "hud/CaptureFlagFinalTable.h"

#include "character/CharacterMotor.h"
#include "economy/MatchReward.h"
#include "hud/FinalTable.h"
#include "hud/TeamFightFinalTable.h"
#include "hud/WidgetValues.h"
#include "match/GameController.h"
#include "modes/CaptureFlagModeManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<CaptureFlagFinalTable> type{
    "CaptureFlagFinalTable",
    {Field("totalExpLabel", &CaptureFlagFinalTable::totalExpLabel),
     Field("totalCoinsLabel", &CaptureFlagFinalTable::totalCoinsLabel),
     Field("teamAScoreText", &CaptureFlagFinalTable::teamAScoreText),
     Field("teamBScoreText", &CaptureFlagFinalTable::teamBScoreText),
     Field("lockPanel", &CaptureFlagFinalTable::lockPanel),
     Field("winnerTeam", &CaptureFlagFinalTable::winnerTeam)},
    {Method("ShowTable", &CaptureFlagFinalTable::ShowTable),
     Method("HideTable", &CaptureFlagFinalTable::HideTable),
     Method("OnLoadMenu", &CaptureFlagFinalTable::OnLoadMenu),
     Method("OnPlayAgain", &CaptureFlagFinalTable::OnPlayAgain)}};

} // namespace

void CaptureFlagFinalTable::ShowTable() {
    CaptureFlagModeManager* manager = CaptureFlagModeManager::instance();
    if (manager == nullptr) {
        // Without a manager the table still opens, with 0 to 0, and a reward is still paid.
        ShowScores(0, 0);
        return;
    }
    ShowScores(manager->teamAScore, manager->teamBScore);
    // The scores are cleared only after ShowScores has received them; the other way round the
    // table would show zeros.
    manager->ResetScores();
}

void CaptureFlagFinalTable::ShowScores(int teamAScore, int teamBScore) {
    GetGameObject().SetActive(true);
    FinalTable::LockFor(*this, lockPanel, LockSeconds);
    winnerTeam = TeamFightFinalTable::Winner(teamAScore, teamBScore, winnerTeam);
    const CharacterMotor* local = GameController::LocalPlayer();
    const TeamID localTeam = local != nullptr ? local->myTeam : TeamID::None;
    const bool inTeamB = localTeam == TeamID::TeamB;
    // The sides are swapped for a team B player: with 2 flags for A and 5 for B, that player sees
    // 5 first and then 2.
    WidgetValues::SetNumber(teamAScoreText, inTeamB ? teamBScore : teamAScore);
    WidgetValues::SetNumber(teamBScoreText, inTeamB ? teamAScore : teamBScore);
    // The None test keeps a player without a team from matching a winner of None; such a player
    // gets the loss reward.
    const bool won = localTeam != TeamID::None && winnerTeam == localTeam;
    const int coins = won ? WinCoins : LossCoins;
    const int exp = won ? WinExp : LossExp;
    FinalTable::ShowReward(totalCoinsLabel, totalExpLabel, coins, exp);
    MatchReward::Pay(coins, exp);
}

void CaptureFlagFinalTable::HideTable() {
    GetGameObject().SetActive(false);
}

void CaptureFlagFinalTable::OnLoadMenu() {
    FinalTable::GoToMainMenu();
}

void CaptureFlagFinalTable::OnPlayAgain() {
    FinalTable::PlayAgain();
}

} // namespace ruckus

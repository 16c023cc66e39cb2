/*
 * Shows the result of a team fight and pays the local player. ShowTable locks the table, settles
 * the winner from the team scores, ranks the players once, and uses that ranking both for the rows
 * and for the reward. ShowRows rebuilds both team lists from it. The menu and replay buttons hand
 * over to FinalTable, and winnerTeam carries over from one showing to the next.
 */
#include "hud/TeamFightFinalTable.h"

#include "character/CharacterMotor.h"
#include "economy/MatchReward.h"
#include "hud/FinalTable.h"
#include "hud/PlayerRanking.h"
#include "hud/TeamPlayerRowFinal.h"
#include "hud/WidgetValues.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<TeamFightFinalTable> type{
    "TeamFightFinalTable",
    {Field("teamPlayerRowFinal", &TeamFightFinalTable::teamPlayerRowFinal),
     Field("teamAPlayersScrollContent", &TeamFightFinalTable::teamAPlayersScrollContent),
     Field("teamBPlayersScrollContent", &TeamFightFinalTable::teamBPlayersScrollContent),
     Field("totalExpLabel", &TeamFightFinalTable::totalExpLabel),
     Field("totalCoinsLabel", &TeamFightFinalTable::totalCoinsLabel),
     Field("teamAScoreText", &TeamFightFinalTable::teamAScoreText),
     Field("teamBScoreText", &TeamFightFinalTable::teamBScoreText),
     Field("lockPanel", &TeamFightFinalTable::lockPanel),
     Field("winnerTeam", &TeamFightFinalTable::winnerTeam), Field("winLabel", &TeamFightFinalTable::winLabel),
     Field("defeatLabel", &TeamFightFinalTable::defeatLabel)},
    {Method("ShowTable", &TeamFightFinalTable::ShowTable),
     Method("HideTable", &TeamFightFinalTable::HideTable),
     Method("OnLoadMenu", &TeamFightFinalTable::OnLoadMenu),
     Method("OnPlayAgain", &TeamFightFinalTable::OnPlayAgain)}};

} // namespace

// Scores of 7 and 3 give team A, 5 and 5 give team B, and 0 and 0 give previous. Scores below 0
// count as no score when neither team is above 0.
TeamID TeamFightFinalTable::Winner(int teamAScore, int teamBScore, TeamID previous) {
    if (teamAScore <= 0 && teamBScore <= 0) {
        return previous;
    }
    return teamBScore < teamAScore ? TeamID::TeamA : TeamID::TeamB;
}

void TeamFightFinalTable::ShowTable() {
    GetGameObject().SetActive(true);
    // Locked before the controller is looked up, so the lock also applies when the table has
    // nothing to fill in.
    FinalTable::LockFor(*this, lockPanel, FinalTable::LockSeconds);
    GameController* controller = GameController::instance();
    if (controller == nullptr) {
        return;
    }
    // A copy, so the winner and both score labels come from the same numbers.
    const TeamsScores scores = controller->teamScores;
    winnerTeam = Winner(scores.TeamAScore, scores.TeamBScore, winnerTeam);
    const CharacterMotor* local = controller->OurPlayer.Get();
    // A winner of None is no win, even for a local character whose own team is None. Without a
    // local character the defeat label is shown.
    const bool won = local != nullptr && winnerTeam != TeamID::None && winnerTeam == local->myTeam;
    WidgetValues::Show(winLabel, won);
    WidgetValues::Show(defeatLabel, !won);

    const std::vector<CharacterMotor*> ranked = PlayerRanking::ByFrags(controller->AllPlayersNotDublicated());
    ShowRows(ranked);
    WidgetValues::SetNumber(teamAScoreText, scores.TeamAScore);
    WidgetValues::SetNumber(teamBScoreText, scores.TeamBScore);

    if (local != nullptr) {
        // The share is worked out from the local kills, the kills of all ranked players and their
        // number; winning adds 1, so a share of 4 becomes 5. The same figure is used for coins and
        // for experience.
        const int reward = MatchReward::FragShare(local->fragsCount, PlayerRanking::TotalFrags(ranked),
                                                  static_cast<int>(ranked.size())) +
                           (won ? 1 : 0);
        FinalTable::ShowReward(totalCoinsLabel, totalExpLabel, reward, reward);
        // Nothing here remembers an earlier payment: each ShowTable call that finds a local
        // character pays again, so call it once per finished match.
        MatchReward::Pay(reward, reward);
    }
    // The team scores are reset by the match controller's routine a moment after the match
    // ends, not here: a reset from the master client that reached a client whose clock is a
    // little behind would show that client a 0 to 0 match.
}

void TeamFightFinalTable::ShowRows(const std::vector<CharacterMotor*>& ranked) {
    rows.clear();
    // Clearing must come before the new rows are added, because ClearRows takes every child of the
    // container and would remove them too.
    for (const Ref<Transform>& content : {teamAPlayersScrollContent, teamBPlayersScrollContent}) {
        if (content) {
            PlayerRanking::ClearRows(*content);
        }
    }
    const DataModel* catalogue = DataModel::instance();
    for (const CharacterMotor* character : ranked) {
        const bool teamA = character->myTeam == TeamID::TeamA;
        // Everyone who is not in team A goes to the second list, including a character with no
        // team.
        Transform* content = teamA ? teamAPlayersScrollContent.Get() : teamBPlayersScrollContent.Get();
        TeamPlayerRowFinal* row =
            content != nullptr ? FinalTable::AddRow(teamPlayerRowFinal, *content) : nullptr;
        // A missing container or a row that could not be made skips this player only; the others
        // are still listed.
        if (row == nullptr) {
            continue;
        }
        row->Fill(*character);
        row->ShowIcon(*character,
                      catalogue != nullptr ? catalogue->TeamColor(character->myTeam) : Color::White);
        // Compared by identity rather than by name, so two players with the same name are not both
        // highlighted.
        if (character == GameController::LocalPlayer()) {
            row->Highlight();
        }
        rows.emplace_back(row);
    }
    // Each list is stacked from its own top, so a player's place in it is the rank within the
    // team, not in the match.
    for (const Ref<Transform>& content : {teamAPlayersScrollContent, teamBPlayersScrollContent}) {
        if (content) {
            PlayerRanking::StackRows(*content);
        }
    }
}

void TeamFightFinalTable::HideTable() {
    GetGameObject().SetActive(false);
}

void TeamFightFinalTable::OnLoadMenu() {
    FinalTable::GoToMainMenu();
}

void TeamFightFinalTable::OnPlayAgain() {
    FinalTable::PlayAgain();
}

} // namespace ruckus

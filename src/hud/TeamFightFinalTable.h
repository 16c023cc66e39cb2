#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <vector>

namespace ruckus {

class CharacterMotor;
class TeamPlayerRowFinal;
class Text;
class Transform;

/// The team fight's final table: the winning team, both team scores, each team's players with
/// their counters, and the local player's reward, paid once per showing.
class TeamFightFinalTable : public ComponentBase<TeamFightFinalTable> {
public:
    /// A template with a TeamPlayerRowFinal on its root.
    TemplateRef teamPlayerRowFinal;
    Ref<Transform> teamAPlayersScrollContent;
    Ref<Transform> teamBPlayersScrollContent;
    Ref<Text> totalExpLabel;
    Ref<Text> totalCoinsLabel;
    Ref<Text> teamAScoreText;
    Ref<Text> teamBScoreText;
    Ref<GameObject> lockPanel;
    std::vector<Ref<TeamPlayerRowFinal>> rows;
    /// The winner of the last match with a score; a 0 to 0 match keeps it.
    TeamID winnerTeam = TeamID::None;
    Ref<GameObject> winLabel;
    Ref<GameObject> defeatLabel;

    void ShowTable();
    void HideTable();
    void OnLoadMenu();
    void OnPlayAgain();

    /// Any score above 0 decides: team A when team B has less, otherwise team B (so a tie goes to
    /// team B); 0 to 0 leaves previous.
    static TeamID Winner(int teamAScore, int teamBScore, TeamID previous);

private:
    void ShowRows(const std::vector<CharacterMotor*>& ranked);
};

} // namespace ruckus

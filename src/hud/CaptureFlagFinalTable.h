#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

namespace ruckus {

class Text;

/// The capture-the-flag final table: the flags each side took, the local player's side first,
/// and the fixed reward of a won or lost match, paid once per showing.
class CaptureFlagFinalTable : public ComponentBase<CaptureFlagFinalTable> {
public:
    static constexpr int WinCoins = 7;
    static constexpr int WinExp = 14;
    static constexpr int LossCoins = 3;
    static constexpr int LossExp = 6;
    static constexpr float LockSeconds = 0.35f;

    Ref<Text> totalExpLabel;
    Ref<Text> totalCoinsLabel;
    /// The local player's side.
    Ref<Text> teamAScoreText;
    /// The other side.
    Ref<Text> teamBScoreText;
    Ref<GameObject> lockPanel;
    TeamID winnerTeam = TeamID::None;

    /// Shows the flag scores of the mode's manager.
    void ShowTable();
    /// Shows the table for a match that ended with these flag scores, and pays.
    void ShowScores(int teamAScore, int teamBScore);
    void HideTable();
    void OnLoadMenu();
    void OnPlayAgain();
};

} // namespace ruckus

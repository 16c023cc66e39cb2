#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

namespace ruckus {

class CharacterMotor;
class Image;
class Text;

/// The score widget at the top of the match screen: the local player's kills in free-for-all,
/// both team scores in a team fight (with a marker on the local player's team), the zombie wave,
/// the flags each team captured (the local player's team first), and the players still alive in a
/// battle royale. It shows the panel of the mode and follows
/// the scores and the deaths as the match controller and the characters announce them.
class FragsWidget : public ComponentBase<FragsWidget> {
public:
    Ref<GameObject> DeathMatchPanel;
    Ref<GameObject> TeamFightPanel;
    Ref<GameObject> ZombieSurvPanel;
    Ref<GameObject> BattleRoyalePvPPanel;
    Ref<GameObject> BattleRoyaleTeamsPanel;
    Ref<Text> fragsCount;
    Ref<Text> TeamA_fragsCount;
    Ref<Text> TeamB_fragsCount;
    Ref<Text> curZWave;
    Ref<Text> battleRoyalePvPalivesText;
    Ref<Image> teamA_icon;
    Ref<Image> teamB_icon;
    Ref<GameObject> OtherPlayersListBtn;
    /// The markers of the local player's team.
    Ref<GameObject> teamA_indc;
    Ref<GameObject> teamB_indc;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Team fight: both team scores; otherwise the local player's kills.
    void UpdateFragsCount();
    /// Capture the flag: the flags each team took.
    void UpdateCaptuedFlagsCount(int score1, int score2);

private:
    void ShowModePanel();
    /// Team A's marker for a player of team A, team B's otherwise.
    void ShowTeamMarker(TeamID team);
    void UpdateAliveCount();
    /// Capture the flag: the manager's counts, the local player's team first.
    void ShowCaptureCounts();

    Subscription ourPlayerCreated;
    Subscription playerJoined;
    Subscription playerKilled;
    Subscription scoreChanged;
    Subscription teamScoresChanged;
    Subscription capturesChanged;
    /// A counter changed this frame; the labels catch up after the frame's updates, once every
    /// counter of a kill (score, then kills) has moved.
    bool countsChanged = false;
};

} // namespace ruckus

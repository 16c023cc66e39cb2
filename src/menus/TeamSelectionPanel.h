#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

namespace ruckus {

class RectTransform;
class Text;

/// The team panel at the start of every match. By mode it lets the player pick a team within
/// 12 s (the timer then joins the smaller team), gives one at once, or joins without a team; in
/// battle royale it shows the lobby's waiting panel first. Shows who is in each team and which
/// team is full.
class TeamSelectionPanel : public ComponentBase<TeamSelectionPanel> {
public:
    /// Seconds the player has to choose.
    static constexpr float kChoiceSeconds = 12.0f;
    /// Seconds before the teams are listed, so the characters already in the room have started.
    static constexpr float kListDelaySeconds = 0.9f;
    /// Past the end of the choice: the loading mark shows, then the timer joins a team.
    static constexpr float kLoadingAfter = -0.7f;
    static constexpr float kJoinAfter = -1.3f;

    /// A player row kept hidden in the panel; each listed player gets a copy.
    Ref<GameObject> TeamJoiningPlayerRowPrefab;
    Ref<RectTransform> TeamAPlayersScrollContent;
    Ref<RectTransform> TeamBPlayersScrollContent;
    Ref<GameObject> SelectTeamA_Btn;
    Ref<GameObject> SelectTeamB_Btn;
    Ref<GameObject> FullTeamA_Btn;
    Ref<GameObject> FullTeamB_Btn;
    Ref<Text> timer;
    Ref<GameObject> loading;
    Ref<GameObject> lobbyWaitingPanel;
    /// From one player row to the next down a team's list.
    float rowStep = -50.0f;

    float timeCounter = kChoiceSeconds;
    int teamA_count = 0;
    int teamB_count = 0;

    void Awake() override;
    void Update() override;

    /// What the mode asks of the panel at the start of a match.
    void Show();
    /// Hides the panel, shows the match's interface and joins the match in that team.
    void JoinToTeam(TeamID team);
    void JoinToTeam_A() { JoinToTeam(TeamID::TeamA); }
    void JoinToTeam_B() { JoinToTeam(TeamID::TeamB); }

private:
    void StartTeamChoice();
    Routine TeamChoice();
    void ListTeams();
    void ClearList(const Ref<RectTransform>& list) const;
    void AddRow(const Ref<RectTransform>& list, int index, const std::string& name, int frags) const;
    void ShowTeamButtons() const;
    /// The team with fewer players; None when both have as many.
    TeamID SmallerTeam() const;
    void RunTimer();

    Subscription ourPlayerCreated;
    Subscription playerJoined;
    Subscription playerLeft;
    /// The teams were listed; arrivals and departures list them again.
    bool listed = false;
    bool listChanged = false;
    bool joined = false;
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "shared/GameEnums.h"

namespace ruckus {

class CharacterMotor;

/// The capture counts of a capture-the-flag map, one networked object per map. Every client counts
/// each capture that its carrier's client reports, so all know the counts of the whole match; the
/// client that acts for the manager hands them to every player who joins. Outside the mode it
/// removes itself.
class CaptureFlagModeManager : public ComponentBase<CaptureFlagModeManager> {
public:
    int teamAScore = 0;
    int teamBScore = 0;

    /// The manager of the current scene, or none.
    static CaptureFlagModeManager* instance();
    /// Raised on every client whenever the counts change.
    static Event<>& ScoresChanged();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A capture for `team` by the carrier `owner`; the carrier's own player is told of it.
    void OnFlagCaptured(TeamID team, const CharacterMotor& owner);
    /// `teamAScore` for team A, `teamBScore` for team B, −1 for none.
    int MyTeamScore(TeamID team) const;
    /// Both counts to 0 (after the final table has shown them).
    void ResetScores();
    /// The counts as the client acting for the manager knows them, for a player who joins.
    void SyncCFScore(int teamAScore, int teamBScore);

private:
    void SetScores(int a, int b);

    Subscription playerJoined;
};

} // namespace ruckus

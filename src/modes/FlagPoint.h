#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "shared/GameEnums.h"

namespace ruckus {

/// A team's base in a capture-the-flag map: a trigger volume tagged "FlagPoint", in the colour
/// its team has for the local player. Outside the mode it switches itself off.
class FlagPoint : public ComponentBase<FlagPoint> {
public:
    /// The team whose base this is.
    TeamID team = TeamID::None;
    /// Not read.
    TeamID parentTeamBase = TeamID::None;

    void Start() override;

    /// The colour a team's thing has for the local player: the catalogue's team A colour for the
    /// local player's own team, team B's for the other, black while the local player has no team.
    static Color ColourFor(TeamID team);

private:
    Routine Colouring();
};

} // namespace ruckus

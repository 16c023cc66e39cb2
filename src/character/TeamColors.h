#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "shared/GameEnums.h"

#include <optional>
#include <vector>

namespace ruckus {

class CharacterMotor;
class MeshRenderer;

/// Dresses parts of a character in its team's colour (the scarf), so a team can be told apart at
/// a glance; without a team the parts keep their own colours.
class TeamColors : public ComponentBase<TeamColors> {
public:
    Ref<CharacterMotor> character;
    std::vector<Ref<MeshRenderer>> renderers;

    void Awake() override;
    void LateUpdate() override;

private:
    void Paint(TeamID team);

    std::vector<Color> ownColors;
    std::optional<TeamID> painted;
};

} // namespace ruckus

#pragma once

#include "platform/core/Ref.h"

namespace ruckus {

class CharacterMotor;

/// Automatic fire: while it is switched on, the local character shoots for as long as an enemy
/// (another team's character, anyone in a free-for-all, a zombie or a hostile bot) is under the
/// crosshair within range, and stops when the crosshair leaves it. The fire button is hidden
/// then, so this is how a touch player shoots.
class AutoFire {
public:
    /// How far an enemy may be for the trigger to be pulled, metres.
    static constexpr float kRange = 60.0f;

    /// Once a frame: pulls or releases the trigger of `player`; `enabled` false releases it.
    void Update(CharacterMotor* player, bool enabled);

private:
    /// The character this trigger is held for; none while released.
    Ref<CharacterMotor> holding;
};

} // namespace ruckus

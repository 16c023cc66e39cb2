#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// The blast of an explosion: every collider within the radius whose own object carries a damage
/// receiver takes the damage, each receiving collider once, so a character with several body-part
/// receivers in the blast is hurt once per receiver.
class RadiusDamage {
public:
    /// fromWhom is the attacker's view id. Colliders whose own object has the network identity
    /// spareViewId are left out (0 spares nobody).
    static void Apply(Vector3 center, float radius, float damage, int fromWhom, int spareViewId = 0);
};

} // namespace ruckus

#pragma once

namespace ruckus {

/// How a collider's surface answers contacts with dynamic bodies.
struct PhysicsMaterial {
    /// Coulomb friction, 0 (ice) and up.
    float friction = 0.6f;
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0.0f;
};

} // namespace ruckus

#pragma once

namespace ruckus {

/// What projectiles, explosions, melee strikes and hazards hit: the damage receiver components
/// and bots.
class IDamageReciver {
public:
    virtual ~IDamageReciver() = default;
    virtual void Damage(float val, int fromWhom) = 0;
    virtual void Heal(float val) = 0;
};

} // namespace ruckus

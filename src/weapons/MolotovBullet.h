#pragma once

#include "weapons/BaseGrenade.h"

namespace ruckus {

/// A thrown bottle of fire: it always flies the same way, and bursts on its first collision.
class MolotovBullet : public ComponentBase<MolotovBullet, BaseGrenade> {
public:
    static constexpr float ThrowSpeed = 25.0f;

    /// Ignores its arguments: velocity forward x 25 and a fixed tumbling impulse.
    void Throw(float strength, float torque) override;
    void OnCollisionEnter(const Collision& collision) override;
    /// The frag-grenade effect, back to the pool, then radius damage.
    void Explode() override;
};

} // namespace ruckus

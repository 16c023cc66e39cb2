#pragma once

#include "platform/core/Ref.h"
#include "weapons/BaseWeaponScript.h"

namespace ruckus {

class ParticleEffect;

/// Burns what is close in front of it: on the owner's copy each shot feels ahead with a few
/// short rays and hurts the first damage receiver met. Needs no ammunition.
class FlameThrowerGun : public ComponentBase<FlameThrowerGun, BaseWeaponScript> {
public:
    /// Sideways and upward reach of the rays around the point straight ahead.
    static constexpr float Spread = 0.4f;
    /// The rays start this far in front of the weapon.
    static constexpr float Nozzle = 0.25f;

    Ref<ParticleEffect> fireFlameAttack;
    Ref<ParticleEffect> fireFlameIdle;
    float attackDist = 5.0f;

    void PushBullet() override;
    void StopShooting() override;
    AmmoUse Ammunition() const override { return AmmoUse::Unlimited; }

private:
    void BurnAhead();
};

} // namespace ruckus

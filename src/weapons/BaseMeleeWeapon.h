#pragma once

#include "weapons/BaseWeaponScript.h"

#include <cstdint>

namespace ruckus {

/// Knives, swords, chainsaws, boxing gloves and the bow: weapons that hurt with a short ray from
/// the blade at the moment the attack animation chooses, on the owner only. Started and stopped
/// like guns; strikes spend no ammunition.
class BaseMeleeWeapon : public ComponentBase<BaseMeleeWeapon, BaseWeaponScript> {
public:
    /// How far a strike reaches from the blade point.
    static constexpr float kReach = 1.4f;

    float damagePerHit = 12.0f;
    /// Bit mask of the layers a strike can hit.
    uint32_t hitLayers = 0xFFFFFFFFu;

    /// One strike: a line from the blade point kReach long, towards the aim point on the owner
    /// and along the blade on other copies; the first receiver hit takes damagePerHit.
    virtual void ApplyDamege();
    /// A blade has no ammunition; the bow, which looses arrows, has a quiver.
    AmmoUse Ammunition() const override { return AmmoUse::None; }

protected:
    Vector3 StrikeDirection(const Transform& blade) const;
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class BaseMeleeWeapon;

/// A trigger volume below a melee weapon (a chainsaw's chain): what enters it while the attack
/// animation has it active takes the weapon's damagePerHit, on the wielder's client only, unless
/// it belongs to the wielder.
class MeleeAttackCollider : public ComponentBase<MeleeAttackCollider> {
public:
    /// The melee weapon above, found on creation.
    Ref<BaseMeleeWeapon> melee;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ruckus

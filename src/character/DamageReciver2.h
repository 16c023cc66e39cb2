#pragma once

#include "character/IDamageReciver.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class IDestroyable;

/// What hits reach: forwards damage and heals to the damageable thing on its own object (a
/// character, a vehicle, a prop). Does nothing when there is none.
class DamageReciver2 : public ComponentBase<DamageReciver2>, public IDamageReciver {
public:
    /// Looks up the damageable thing on this object.
    void Start() override;
    void Damage(float val, int fromWhom) override;
    void Heal(float val) override;

protected:
    Ref<IDestroyable> myTarget;
};

} // namespace ruckus

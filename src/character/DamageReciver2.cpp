/*
 * Passes damage and heals on to the IDestroyable that Start found on the same object, so calls
 * made before Start, or on an object without one, do nothing.
 */
#include "character/DamageReciver2.h"

#include "character/IDestroyable.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<DamageReciver2> type{"DamageReciver2"};

} // namespace

void DamageReciver2::Start() {
    myTarget = Ref<IDestroyable>(GetComponent<IDestroyable>());
}

void DamageReciver2::Damage(float val, int fromWhom) {
    if (myTarget) {
        myTarget->ApplyDamage(val, fromWhom);
    }
}

void DamageReciver2::Heal(float val) {
    if (myTarget) {
        myTarget->ApplyHeal(val);
    }
}

} // namespace ruckus

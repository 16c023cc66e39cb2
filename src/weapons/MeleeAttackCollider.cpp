#include "weapons/MeleeAttackCollider.h"

#include "character/DamageReciver2.h"
#include "platform/content/ComponentType.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "weapons/BaseMeleeWeapon.h"

namespace ruckus {

namespace {

const ComponentType<MeleeAttackCollider> type{"MeleeAttackCollider"};

} // namespace

void MeleeAttackCollider::Awake() {
    melee = Ref<BaseMeleeWeapon>(GetGameObject().GetComponentInParent<BaseMeleeWeapon>(true));
}

void MeleeAttackCollider::OnTriggerEnter(Collider& other) {
    if (!melee || !melee->IsMine()) {
        return;
    }
    DamageReciver2* receiver = other.GetComponent<DamageReciver2>();
    if (receiver == nullptr) {
        return;
    }
    // A body part has no identity of its own: it belongs to the nearest one above it.
    const NetView* struck = other.GetGameObject().GetComponentInParent<NetView>(true);
    if (struck != nullptr && struck->ViewId() == melee->parentViewID()) {
        return;
    }
    receiver->Damage(melee->damagePerHit, melee->parentViewID());
}

} // namespace ruckus

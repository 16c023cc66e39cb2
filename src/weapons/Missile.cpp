/*
 * Explodes a rocket on contact: the trigger callback filters what was touched, and Explode deals
 * damage, shows the effect and recycles, in that order, so position and shooter id are read before
 * the rocket goes back to the pool.
 */
#include "weapons/Missile.h"

#include "platform/content/ComponentType.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "weapons/RadiusDamage.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus {

namespace {

const ComponentType<Missile> type{
    "Missile",
    {Field("speed", &Missile::speed), Field("damage", &Missile::damage), Field("type", &Missile::type),
     Field("isCollider", &Missile::isCollider), Field("lifeTime", &Missile::lifeTime),
     Field("targetLayers", &Missile::targetLayers), Field("damageRadius", &Missile::damageRadius)}};

} // namespace

void Missile::OnTriggerEnter(Collider& other) {
    if (IsTarget(other)) {
        Explode();
    }
}

// Trigger volumes never count. A parentViewID of 0 means there is no shooter to spare, and an
// object without a NetView of its own always counts.
bool Missile::IsTarget(const Collider& other) const {
    if (other.IsTrigger()) {
        return false;
    }
    const NetView* view = other.GetGameObject().GetComponent<NetView>();
    return parentViewID == 0 || view == nullptr || view->ViewId() != parentViewID;
}

void Missile::Explode() {
    // A second contact after the rocket has become inactive does nothing.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    DamageInRadius();
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowBulletHitFX(GetTransform().Position(), GetTransform().Up(), type);
    }
    OnRecycle();
}

void Missile::DamageInRadius() const {
    if (IsShooterMine()) {
        RadiusDamage::Apply(GetTransform().Position(), damageRadius, damage, parentViewID, parentViewID);
    }
}

} // namespace ruckus

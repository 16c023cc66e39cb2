/*
 * Throws a bottle at a fixed speed and spin and bursts it on its first collision. A bottle without
 * a Rigidbody gets no push.
 */
#include "weapons/MolotovBullet.h"

#include "platform/content/ComponentType.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus {

namespace {

const Vector3 TumbleTorque{199.0f, 114.0f, 298.0f};

const ComponentType<MolotovBullet> type{"MolotovBullet",
                                        {Field("damage", &MolotovBullet::damage),
                                         Field("type", &MolotovBullet::type),
                                         Field("damageRadius", &MolotovBullet::damageRadius)}};

} // namespace

void MolotovBullet::Throw(float, float) {
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(GetTransform().Forward() * ThrowSpeed);
        body->AddTorque(TumbleTorque, ForceMode::Impulse);
    }
}

void MolotovBullet::OnCollisionEnter(const Collision&) {
    Explode();
}

void MolotovBullet::Explode() {
    // Several collisions can arrive in one step; once the bottle is inactive the later ones are
    // ignored.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowBulletHitFX(GetTransform().Position(), GetTransform().Up(), BulletType::Grenade);
    }
    // Recycling goes before the damage, so if the blast led back to Explode, the bottle, once
    // inactive, would stop at the check above.
    OnRecycle();
    DamageInRadius();
}

} // namespace ruckus

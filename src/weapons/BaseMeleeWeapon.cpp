/*
 * Carries out a melee strike as a short line test from the first pivot. StrikeDirection supplies a
 * vector of length kReach, and ApplyDamege passes the damage to the receiver on the object the
 * line meets, with a blood effect for body parts.
 */
#include "weapons/BaseMeleeWeapon.h"

#include "character/CharacterMotor.h"
#include "character/DamageReciver2.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "weapons/PlayerWeaponManager.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<BaseMeleeWeapon>(
    "BaseMeleeWeapon",
    std::tuple{Field("damagePerHit", &BaseMeleeWeapon::damagePerHit),
               Field("hitLayers", &BaseMeleeWeapon::hitLayers)},
    std::tuple{});

} // namespace

void BaseMeleeWeapon::ApplyDamege() {
    if (AudioSource* sound = ShootSound()) {
        sound->Play();
    }
    const Transform* blade = Pivot(0);
    if (blade == nullptr) {
        return;
    }
    const Vector3 start = blade->Position();
    RaycastHit hit;
    // Trigger colliders count as well. One hit is handled per strike, so an object without a
    // receiver shields whatever stands behind it.
    if (!Physics::Linecast(start, start + StrikeDirection(*blade), hit, LayerMask(hitLayers),
                           QueryTriggers::Collide)) {
        return;
    }
    GameObject* struck = hit.GetGameObject();
    DamageReciver2* receiver = struck != nullptr ? struck->GetComponent<DamageReciver2>() : nullptr;
    if (receiver == nullptr) {
        return;
    }
    if (struck->CompareTag("BodyPart")) {
        if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
            pools->ShowBloodParticles(hit.point, hit.normal);
        }
    }
    receiver->Damage(damagePerHit, parentViewID());
}

Vector3 BaseMeleeWeapon::StrikeDirection(const Transform& blade) const {
    const Vector3 along = blade.Forward() * kReach;
    if (!IsMine() || !player) {
        return along;
    }
    const auto* loadout = player->GetComponent<PlayerWeaponManager>();
    if (loadout == nullptr) {
        return along;
    }
    const Vector3 toAim = loadout->bulletTargetPoint - blade.Position();
    // An aim point within 0.0001 units of the blade (1e-8 squared) gives no usable direction, so
    // the blade's own is used.
    if (!toAim.IsFinite() || toAim.SqrMagnitude() < 1e-8f) {
        return along;
    }
    // The distance to the aim point drops out: one 7 units ahead still gives a strike of 1.4
    // units.
    return toAim.Normalized() * kReach;
}

} // namespace ruckus

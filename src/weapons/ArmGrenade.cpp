/*
 * Runs a thrown grenade from release to blast: Throw launches the body, arms a delayed call under
 * FuseKey and starts the beep routine, and Explode ends both, deals the radius damage and recycles
 * the grenade. The fuse and a collision can both reach Explode, so BeginExplosion lets just the
 * first one through.
 */
#include "weapons/ArmGrenade.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/RoutineWaits.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus {

namespace {

constexpr std::string_view FuseKey = "Explode";

const ComponentType<ArmGrenade> type{"ArmGrenade",
                                     {Field("damage", &ArmGrenade::damage), Field("type", &ArmGrenade::type),
                                      Field("lifeTime", &ArmGrenade::lifeTime),
                                      Field("damageRadius", &ArmGrenade::damageRadius),
                                      Field("explodeOnContact", &ArmGrenade::explodeOnContact)}};

} // namespace

void ArmGrenade::Throw(float strength, float torque) {
    BaseGrenade::Throw(strength, torque);
    if (!explodeOnContact) {
        Invoke(
            std::string(FuseKey), [this] { Explode(); }, lifeTime);
    }
    beepCount = 0;
    StopRoutine(beeps);
    beeps = StartRoutine(BeepRoutine());
}

void ArmGrenade::Explode() {
    // Recycling comes last because it ends the grenade's active state, which BeginExplosion tests.
    if (BeginExplosion(type)) {
        DamageInRadius();
        OnRecycle();
    }
}

bool ArmGrenade::BeginExplosion(BulletType effect) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    StopRoutine(beeps);
    CancelInvoke(FuseKey);
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowBulletHitFX(GetTransform().Position(), GetTransform().Up(), effect);
    }
    return true;
}

Routine ArmGrenade::BeepRoutine() {
    Beep();
    // Eight beeps in total: one at once, then seven after 0.2, 0.4, 0.55, 0.7, 0.82, 0.94 and 1.04
    // seconds.
    for (const float wait : BeepWaits) {
        co_await WaitSeconds{wait};
        Beep();
    }
}

void ArmGrenade::Beep() {
    ++beepCount;
    if (AudioSource* sound = GetComponent<AudioSource>()) {
        sound->Play();
    }
}

} // namespace ruckus

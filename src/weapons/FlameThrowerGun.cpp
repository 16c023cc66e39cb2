/*
 * Switches between an idle and an attack flame, and burns by line casts instead of projectiles.
 * PushBullet starts the attack flame on every copy but casts only on the owner's; StopShooting
 * brings the idle flame back.
 */
#include "weapons/FlameThrowerGun.h"

#include "character/DamageReciver2.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<FlameThrowerGun>(
    "FlameThrowerGun",
    std::tuple{Field("fireFlameAttack", &FlameThrowerGun::fireFlameAttack),
               Field("fireFlameIdle", &FlameThrowerGun::fireFlameIdle),
               Field("attackDist", &FlameThrowerGun::attackDist)},
    std::tuple{});

} // namespace

void FlameThrowerGun::PushBullet() {
    // Shots repeat during a burst, so the flame is started only when it is not already running.
    if (fireFlameAttack && !fireFlameAttack->IsPlaying()) {
        fireFlameAttack->Play();
        if (fireFlameIdle) {
            fireFlameIdle->Stop();
        }
    }
    if (IsMine()) {
        BurnAhead();
    }
}

void FlameThrowerGun::BurnAhead() {
    const Transform& transform = GetTransform();
    const Vector3 start = transform.Position() + transform.Forward() * Nozzle;
    const Vector3 ahead = transform.Position() + transform.Forward() * attackDist;
    // With attackDist 5 the rays end 5 ahead, then 0.4 to the right, left and above that point,
    // tried in this order.
    const Vector3 ends[] = {ahead, ahead + transform.Right() * Spread, ahead - transform.Right() * Spread,
                            ahead + transform.Up() * Spread};
    for (const Vector3& end : ends) {
        RaycastHit hit;
        if (!Physics::Linecast(start, end, hit)) {
            continue;
        }
        if (auto* receiver = hit.collider->GetComponent<DamageReciver2>()) {
            receiver->Damage(damage(), parentViewID());
        }
        // The first ray to hit anything ends the shot, even on a wall without a receiver, so one
        // shot damages at most one receiver.
        return;
    }
}

void FlameThrowerGun::StopShooting() {
    BaseWeaponScript::StopShooting();
    if (fireFlameAttack) {
        fireFlameAttack->Stop();
    }
    if (fireFlameIdle) {
        fireFlameIdle->Play();
    }
}

} // namespace ruckus

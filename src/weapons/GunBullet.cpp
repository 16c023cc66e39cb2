/*
 * Turns one ray into a delayed hit. SetDamage casts the ray, so the bullet's position, rotation
 * and speed must be set before it; what the ray finds is held in the target and the two show flags
 * until HitRoutine has waited out the flight. HitRoutine then deals the damage, shows the impact
 * and hands over to AfterImpact, which returns the bullet to the pool. Every new cast resets that
 * held state first, because a pooled bullet still carries the values of its last shot.
 */
#include "weapons/GunBullet.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/RoutineWaits.h"
#include "platform/effects/TrailEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus {

namespace {

/// In first person the local player's own body is not drawn and the camera sits inside it: blood
/// there would burst over the whole view.
bool UnseenOwnBody(const Collider* collider) {
    const CharacterMotor* character =
        collider != nullptr ? collider->GetGameObject().GetComponentInParent<CharacterMotor>() : nullptr;
    const GameController* match = GameController::instance();
    // With no GameController the view counts as first person, so blood on the local player is held
    // back then too.
    return character != nullptr && character->IsLocalPlayer() &&
           (match == nullptr || match->cameraMode != CameraMode::TPS);
}

const ComponentType<GunBullet> type{
    "GunBullet",
    {Field("speed", &GunBullet::speed), Field("damage", &GunBullet::damage), Field("type", &GunBullet::type),
     Field("isCollider", &GunBullet::isCollider), Field("lifeTime", &GunBullet::lifeTime),
     Field("targetLayers", &GunBullet::targetLayers), Field("tr", &GunBullet::tr),
     Field("makesHole", &GunBullet::makesHole), Field("recycleDelay", &GunBullet::recycleDelay)}};

struct GunBulletStatics {
    Event<float, Vector3, int> bodyHit;
};

} // namespace

Event<float, Vector3, int>& GunBullet::BodyHit() {
    return EngineLocal<GunBulletStatics>().bodyHit;
}

void GunBullet::Update() {
    BaseBulletScript::Update();
    // Bullets age twice per frame: their flight lasts half their lifeTime.
    if (IsActiveAndEnabled()) {
        CheckLifeTime();
    }
}

void GunBullet::OnDisable() {
    targetDamageReciver.Reset();
}

void GunBullet::OnSpawn() {
    // AfterImpact disables a bullet that sticks, so one coming out of the pool has to be enabled
    // again.
    SetEnabled(true);
    if (tr) {
        tr->Clear();
    }
}

void GunBullet::SetDamage(float v) {
    BaseBulletScript::SetDamage(v);
    RaycastForTarget();
}

void GunBullet::RaycastForTarget() {
    targetDamageReciver.Reset();
    showHole = true;
    showBloodFX = false;
    // Drops the hit of an earlier cast; otherwise a second SetDamage would leave two routines
    // sharing one target.
    StopRoutine(pendingHit);
    const Transform& transform = GetTransform();
    RaycastHit hit;
    if (!Physics::Raycast(transform.Position(), transform.Forward(), hit, RayLength, LayerMask(targetLayers),
                          QueryTriggers::Collide)) {
        return;
    }
    if (auto* receiver = hit.collider->GetGameObject().GetComponent<IDamageReciver>()) {
        showHole = false;
        if (hit.collider->CompareTag("BodyPart")) {
            showBloodFX = true;
            if (isOriginal) {
                targetDamageReciver = Ref<IDamageReciver>(receiver);
            }
        } else {
            targetDamageReciver = Ref<IDamageReciver>(receiver);
        }
    }
    // Guards the division below: at speed 0 no hit is scheduled. A point 50 units away at speed
    // 100 is hit after 0.5 seconds.
    if (speed > 0.0f) {
        pendingHit = StartRoutine(
            HitRoutine({hit.point, hit.normal, Ref<Collider>(hit.collider)}, hit.distance / speed));
    }
}

Routine GunBullet::HitRoutine(Impact impact, float travelTime) {
    co_await WaitSeconds{travelTime};
    // The target may have vanished during the wait; the effects below are still shown on every
    // copy.
    if (isOriginal && targetDamageReciver) {
        DamageTarget(*targetDamageReciver);
        if (showBloodFX) {
            BodyHit().Raise(damage, impact.point, parentViewID);
        }
    }
    ShowBulletBoom(impact, showHole, showBloodFX);
    StartRoutine(AfterImpact(impact));
}

void GunBullet::ShowBulletBoom(const Impact& impact, bool withHole, bool withBlood) {
    WeaponsPoolManager* pools = WeaponsPoolManager::instance();
    if (pools == nullptr) {
        return;
    }
    if (withBlood) {
        // A hit on the unseen own body shows nothing at all here: the ordinary hit effect belongs
        // to the other branch.
        if (!UnseenOwnBody(impact.collider.Get())) {
            pools->ShowBloodParticles(impact.point, impact.normal);
        }
    } else {
        pools->ShowBulletHitFX(impact.point, impact.normal, type);
    }
    if (withHole && makesHole) {
        RaycastHit hit;
        hit.point = impact.point;
        hit.normal = impact.normal;
        hit.collider = impact.collider.Get();
        pools->ShowBulletHole(hit, withBlood);
    }
}

Routine GunBullet::AfterImpact(Impact impact) {
    if (recycleDelay < 0.0f) {
        co_await NextFrame{};
        OnRecycle();
        co_return;
    }
    if (impact.collider) {
        // Parenting makes the stuck bullet follow whatever it hit, if that still exists.
        GetTransform().SetParent(&impact.collider->GetTransform());
    }
    // Stops Update, and with it the ageing, so that recycleDelay alone decides how long the bullet
    // stays.
    SetEnabled(false);
    GetTransform().SetPosition(impact.point);
    co_await WaitSeconds{recycleDelay};
    OnRecycle();
}

} // namespace ruckus

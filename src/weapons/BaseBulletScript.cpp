/*
 * Moves a pooled projectile forward, ages it and hands it back to its pool when its life ends or
 * it enters a trigger. OnSpawn has to run on each reuse to restart the life, and SetShooter
 * records who fired, which DamageTarget and IsShooterMine rely on later.
 */
#include "weapons/BaseBulletScript.h"

#include "character/IDamageReciver.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/net/NetView.h"

namespace ruckus {

namespace {

const ComponentType<BaseBulletScript> type{
    "BaseBulletScript",
    {Field("speed", &BaseBulletScript::speed), Field("damage", &BaseBulletScript::damage),
     Field("type", &BaseBulletScript::type), Field("isCollider", &BaseBulletScript::isCollider),
     Field("lifeTime", &BaseBulletScript::lifeTime), Field("targetLayers", &BaseBulletScript::targetLayers)}};

} // namespace

void BaseBulletScript::Update() {
    UpdatePosition();
    CheckLifeTime();
}

void BaseBulletScript::OnTriggerEnter(Collider&) {
    ShowBulletBoom();
}

void BaseBulletScript::UpdatePosition() {
    Transform& transform = GetTransform();
    // At speed 50 and a frame of 0.02 seconds this is a step of 1 unit.
    transform.SetPosition(transform.Position() + transform.Forward() * (speed * Time::DeltaTime()));
}

void BaseBulletScript::ShowBulletBoom() {
    OnRecycle();
}

void BaseBulletScript::OnSpawn() {
    // A trigger hit recycles the projectile with its counter part-way, so the next life has to
    // start from 0.
    lifeCounter = 0.0f;
    if (!isCollider) {
        RaycastForTarget();
    }
}

void BaseBulletScript::SetDamage(float v) {
    damage = v;
}

void BaseBulletScript::CheckLifeTime() {
    lifeCounter += Time::DeltaTime();
    if (lifeCounter >= lifeTime) {
        lifeCounter = 0.0f;
        OnRecycle();
    }
}

void BaseBulletScript::DamageTarget(IDamageReciver& target) const {
    target.Damage(damage, parentViewID);
}

void BaseBulletScript::SetShooter(const NetView* shooter, bool original) {
    parentView = Ref<const NetView>(shooter);
    // The id is kept beside the reference because it outlasts it: an empty reference with a
    // nonzero id means a shooter who has left, while id 0 means there was none.
    parentViewID = shooter != nullptr ? shooter->ViewId() : 0;
    isOriginal = original;
}

bool BaseBulletScript::IsShooterMine() const {
    if (parentView) {
        return parentView->IsMine();
    }
    if (parentViewID != 0) {
        // The shooter has left the room: nobody's here.
        return false;
    }
    // No shooter (a bomb placed in the map): the client that acts for the object itself, or,
    // for a plain local object, this one.
    const auto* own = GetComponent<NetView>();
    return own == nullptr || own->IsMine();
}

} // namespace ruckus

/*
 * Moves a thrown bottle through its short life: Throw sets it going, collisions deal damage and a
 * fuse ends it. The fuse begins in Start, after the base grenade's own start. The exploded flag
 * joins both paths, so once it is set neither a collision nor a second Explode has an effect.
 */
#include "actors/BotteBullet.h"

#include "character/IDamageReciver.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

namespace {

const ComponentType<BotteBullet> type{
    "BotteBullet",
    {Field("damage", &BotteBullet::damage), Field("damageRadius", &BotteBullet::damageRadius)}};

constexpr Vector3 TumbleTorque{189.0f, 43.0f, 218.0f};

} // namespace

void BotteBullet::Start() {
    BaseGrenade::Start();
    StartRoutine(Fuse());
}

Routine BotteBullet::Fuse() {
    co_await WaitSeconds{FuseSeconds};
    Explode();
}

void BotteBullet::Throw(float, float) {
    // Both arguments are ignored: speed and torque are fixed.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(GetTransform().Forward() * ThrowSpeed);
        body->AddTorque(TumbleTorque, ForceMode::Impulse);
    }
}

void BotteBullet::OnCollisionEnter(const Collision& collision) {
    GameObject* struck = collision.collider != nullptr ? &collision.collider->GetGameObject() : nullptr;
    IDamageReciver* receiver = struck != nullptr ? struck->GetComponent<IDamageReciver>() : nullptr;
    // A hit does not use the bottle up, so each new contact can hurt again.
    if (receiver != nullptr && !exploded) {
        receiver->Damage(damage, parentView ? parentView->ViewId() : 0);
    }
}

void BotteBullet::Explode() {
    if (exploded) {
        return;
    }
    exploded = true;
    Destroy(GetGameObject());
}

} // namespace ruckus

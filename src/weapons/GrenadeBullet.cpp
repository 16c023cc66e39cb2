/*
 * Launches a pooled shell by physics and leaves its ageing to Missile. OnSpawn only sets a flag;
 * the next Update clears it, launches once and then runs the base update.
 */
#include "weapons/GrenadeBullet.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Space.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

namespace {

const Vector3 LaunchSpin{9.5f, 0.0f, 0.0f};

const ComponentType<GrenadeBullet> type{
    "GrenadeBullet",
    {Field("speed", &GrenadeBullet::speed), Field("damage", &GrenadeBullet::damage),
     Field("type", &GrenadeBullet::type), Field("isCollider", &GrenadeBullet::isCollider),
     Field("lifeTime", &GrenadeBullet::lifeTime), Field("damageRadius", &GrenadeBullet::damageRadius),
     Field("explodeOnContact", &GrenadeBullet::explodeOnContact)}};

} // namespace

void GrenadeBullet::OnSpawn() {
    Missile::OnSpawn();
    launchPending = true;
}

void GrenadeBullet::Update() {
    if (launchPending) {
        launchPending = false;
        Launch();
    }
    Missile::Update();
}

void GrenadeBullet::Launch() {
    Transform& transform = GetTransform();
    // The tilt must come before the velocity, which is read from the turned forward axis.
    transform.Rotate(Vector3::Right, -LaunchTilt, Space::Self);
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(transform.Forward() * speed);
        // The torque is relative to the shell's own axes, so it tumbles about its right axis
        // whichever way it was fired.
        body->AddRelativeTorque(LaunchSpin, ForceMode::Impulse);
    }
}

void GrenadeBullet::OnCollisionEnter(const Collision&) {
    Explode();
}

} // namespace ruckus

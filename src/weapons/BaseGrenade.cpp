/*
 * Launches a grenade through its physics body, decides which collisions set it off and applies its
 * radius damage. Awake saves the template's contact setting and OnEnable restores it, so Awake has
 * to run first.
 */
#include "weapons/BaseGrenade.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/RadiusDamage.h"

namespace ruckus {

void BaseGrenade::Awake() {
    templateExplodeOnContact = explodeOnContact;
}

void BaseGrenade::OnEnable() {
    explodeOnContact = templateExplodeOnContact;
}

void BaseGrenade::OnCollisionEnter(const Collision& collision) {
    if (SetsOff(collision)) {
        Explode();
    }
}

bool BaseGrenade::SetsOff(const Collision& collision) const {
    return explodeOnContact || (collision.collider != nullptr && collision.collider->CompareTag("Player"));
}

void BaseGrenade::DamageInRadius() {
    // A damage of 0 still passes; negative values switch the radius damage off.
    if (damage < 0.0f || !IsShooterMine()) {
        return;
    }
    RadiusDamage::Apply(GetTransform().Position(), damageRadius, damage, parentViewID);
}

void BaseGrenade::Throw(float strength, float torque) {
    auto* body = GetComponent<Rigidbody>();
    if (body == nullptr) {
        Log::Error("weapons", "grenade \"{}\" has no physics body to throw", Name());
        return;
    }
    // Assigning the velocity replaces whatever speed the pooled body had left; a strength of 17
    // gives a speed of 17.
    body->SetVelocity(GetTransform().Forward() * strength);
    body->AddTorque({0.0f, 0.0f, torque}, ForceMode::Impulse);
}

} // namespace ruckus

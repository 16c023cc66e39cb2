#pragma once

#include "weapons/BaseBulletScript.h"

namespace ruckus {

struct Collision;

/// A thrown projectile moved by its physics body alone: it does not fly or age by itself, and
/// explodes by its fuse, on contact or on collision, as each kind decides. Its radius damage
/// counts only on the client that owns the thrower.
///
/// A thrower takes one from WeaponsPoolManager::SpawnGrenade (hand grenades) or Shoot, sets its
/// parentView/parentViewID (SetShooter) and calls Throw.
class BaseGrenade : public ComponentBase<BaseGrenade, BaseBulletScript> {
public:
    /// Explodes on its first contact with anything.
    bool explodeOnContact = false;
    float damageRadius = 5.0f;

    void Start() override {}
    void Update() override {}
    void OnTriggerEnter(Collider&) override {}
    void OnCollisionEnter(const Collision& collision) override;

    void Awake() override;
    /// Taken again: explodes on contact only if its template says so.
    void OnEnable() override;

    virtual void Explode() {}
    /// Every damage receiver within damageRadius takes damage from the thrower, once per
    /// receiving collider; only where the thrower is mine, and never for a negative damage.
    virtual void DamageInRadius();
    /// Velocity forward x strength and an impulse torque (0, 0, torque) in world axes.
    virtual void Throw(float strength, float torque);

protected:
    /// Whether touching this sets the grenade off at once.
    bool SetsOff(const Collision& collision) const;

private:
    /// A launcher that fires hand grenades makes them explode on contact; the next thrower of the
    /// same pooled grenade expects its fuse again.
    bool templateExplodeOnContact = false;
};

} // namespace ruckus

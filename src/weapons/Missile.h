#pragma once

#include "weapons/BaseBulletScript.h"

namespace ruckus {

/// A rocket: flies until it touches something solid that is not its shooter, then explodes,
/// hurting every damage receiver in damageRadius on the shooter's client.
class Missile : public ComponentBase<Missile, BaseBulletScript> {
public:
    float damageRadius = 5.0f;

    void OnTriggerEnter(Collider& other) override;

    /// Radius damage (shooter's client only), the explosion effect, back to the pool.
    virtual void Explode();
    void DamageInRadius() const;

protected:
    /// Whether touching this collider sets the missile off.
    bool IsTarget(const Collider& other) const;
};

} // namespace ruckus

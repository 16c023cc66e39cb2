#pragma once

#include "platform/core/Ref.h"
#include "shared/GameEnums.h"
#include "weapons/PooledObject.h"

#include <cstdint>

namespace ruckus {

class Collider;
class IDamageReciver;
class NetView;

/// A projectile taken from the pools for one shot. Every client makes its own copy of every
/// shot; only the copy on the shooter's client (isOriginal) deals damage.
///
/// A gun fires one by WeaponsPoolManager::Shoot (which sets the shooter and isOriginal and calls
/// OnSpawn), then turns it by its spread, then calls SetDamage with its damage: for hit-scan
/// bullets SetDamage also casts the hit ray, so the ray follows the spread direction.
class BaseBulletScript : public ComponentBase<BaseBulletScript, PooledObject> {
public:
    /// Units per second along the forward axis.
    float speed = 0.0f;
    /// Replaced by the weapon's damage when fired.
    float damage = 5.0f;
    /// View id of the shooter (character or vehicle); 0 without one.
    int parentViewID = 0;
    Ref<const NetView> parentView;
    /// Selects the impact effect.
    BulletType type = BulletType::GunBullet;
    /// Hits by contact instead of by a ray at firing time.
    bool isCollider = false;
    /// This copy belongs to the shooter's client and deals damage.
    bool isOriginal = false;
    /// Seconds before the projectile goes back to its pool.
    float lifeTime = 2.0f;
    float lifeCounter = 0.0f;
    /// Bit mask of the layers the hit ray can hit.
    uint32_t targetLayers = 0xFFFFFFFFu;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// Moves along the forward axis by speed x frame time.
    virtual void UpdatePosition();
    /// The impact; the base projectile just goes back to its pool.
    virtual void ShowBulletBoom();
    /// Starts the projectile's life afresh; a hit-scan projectile casts its ray.
    void OnSpawn() override;
    virtual void RaycastForTarget() {}
    virtual void SetDamage(float v);

    /// Ages the projectile by one frame and returns it to its pool once its life is over.
    void CheckLifeTime();
    /// The receiver takes this projectile's damage from its shooter.
    void DamageTarget(IDamageReciver& target) const;

    /// Who fired: the shooter's identity (may be none) and whether this copy is the shooter's own.
    void SetShooter(const NetView* shooter, bool original);
    /// This client owns the shooter (or, without a shooter, acts for the projectile's own object):
    /// damage from this projectile counts here.
    bool IsShooterMine() const;
};

} // namespace ruckus

#pragma once

#include "weapons/BaseWeaponScript.h"

namespace ruckus {

/// A gun whose shots the owner decides and shares: mounted vehicle guns (their own animator
/// calls PushBulletEvent) and, through subclasses, the rocket and grenade launchers. Every copy
/// fires the shared shot through ShootFromRPC.
class SyncShootGun : public ComponentBase<SyncShootGun, BaseWeaponScript> {
public:
    /// On the owner: one shot from the next pivot, shared through shootRPCDelegate.
    virtual void PushBulletEvent();

protected:
    /// Shares a shot from the pivot along its Euler angles.
    void ShareShot(const Transform& pivot, Vector3 eulerAngles) const;
};

} // namespace ruckus

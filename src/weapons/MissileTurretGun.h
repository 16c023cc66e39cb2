#pragma once

#include "weapons/SyncShootGun.h"

namespace ruckus {

/// A mounted missile turret with its own catalogue record: every pivot that fires costs one
/// unit of ammunition.
class MissileTurretGun : public ComponentBase<MissileTurretGun, SyncShootGun> {
public:
    /// Used instead of the catalogue's record.
    GunInfo gunInfoOverrided;
    /// Aims at the camera's aim point instead of along the pivot.
    bool useCamRaycastedBulletPoint = false;

    void Awake() override;
    void PushBulletEvent() override;
    void CreateSyncBullet(int pivotIndex);
};

} // namespace ruckus

#pragma once

#include "weapons/SyncShootGun.h"

namespace ruckus {

/// The hand-held rocket launcher: the owner decides each rocket's start and direction at the
/// shoot event and the character shares it, so every copy's rocket flies the same path.
class MiniRPG : public ComponentBase<MiniRPG, SyncShootGun> {
public:
    /// The rocket shown in the barrel while the magazine holds one.
    Ref<GameObject> missileInBarrel;

    void OnEnable() override;
    void PushBullet() override;
    void ShootFromRPC(Vector3 pos, Vector3 rot, float timeSince) override;

private:
    void ShowMissileInBarrel() const;
};

} // namespace ruckus

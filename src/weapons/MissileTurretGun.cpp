/*
 * Fires a turret's missiles from its pivots, all together or one pivot per event in turn, on the
 * owner's client only. Each shot is paid for and then shared with its start and angles.
 */
#include "weapons/MissileTurretGun.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<MissileTurretGun>(
    "MissileTurretGun",
    std::tuple{Field("gunInfoOverrided", &MissileTurretGun::gunInfoOverrided),
               Field("useCamRaycastedBulletPoint", &MissileTurretGun::useCamRaycastedBulletPoint)},
    std::tuple{Method("PushBulletEvent", &MissileTurretGun::PushBulletEvent)});

} // namespace

void MissileTurretGun::Awake() {
    SyncShootGun::Awake();
    // Comes after the base Awake, so that the turret's own record is the one that stands.
    SetGunInfo(gunInfoOverrided);
}

void MissileTurretGun::PushBulletEvent() {
    if (!IsMine()) {
        return;
    }
    // With four valid pivots, AllAtOne costs four units per event; the other mode costs one.
    if (shootType == ShootType::AllAtOne) {
        for (int pivot = 0; pivot < static_cast<int>(bulletPivots.size()); ++pivot) {
            CreateSyncBullet(pivot);
        }
    } else if (!bulletPivots.empty()) {
        CreateSyncBullet(NextPivotIndex());
    }
}

void MissileTurretGun::CreateSyncBullet(int pivotIndex) {
    const Transform* pivot = Pivot(pivotIndex);
    // A missing pivot costs no ammunition.
    if (pivot == nullptr) {
        return;
    }
    _ammo -= 1;
    shootedBulletsCount += 1;
    const Quaternion aim = useCamRaycastedBulletPoint ? AimRotation(*pivot) : pivot->Rotation();
    ShareShot(*pivot, aim.EulerAngles());
}

} // namespace ruckus

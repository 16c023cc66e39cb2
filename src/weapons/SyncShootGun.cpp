/*
 * Turns PushBulletEvent on the owner into one shared shot: the next pivot gives position and
 * angles, one round is spent, and shootRPCDelegate passes the shot on. No bullet is created here.
 */
#include "weapons/SyncShootGun.h"

#include "character/IShootable.h"
#include "platform/core/Log.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<SyncShootGun>(
    "SyncShootGun", std::tuple{}, std::tuple{Method("PushBulletEvent", &SyncShootGun::PushBulletEvent)});

} // namespace

void SyncShootGun::PushBulletEvent() {
    if (!IsMine()) {
        return;
    }
    const Transform* pivot = Pivot(NextPivotIndex());
    // Leaves before the ammo changes, so a missing pivot costs no round.
    if (pivot == nullptr) {
        return;
    }
    _ammo -= 1;
    ShareShot(*pivot, pivot->EulerAngles());
    shootedBulletsCount += 1;
}

void SyncShootGun::ShareShot(const Transform& pivot, Vector3 eulerAngles) const {
    if (!shootRPCDelegate) {
        Log::Warning("weapons", "'{}' has no shooter to share its shot", Name());
        return;
    }
    shootRPCDelegate->PushBulletForRPC(pivot.Position(), eulerAngles, 0.0f);
}

} // namespace ruckus

/*
 * Fires one rocket per shoot event: the owner pays the ammunition and passes start and angles to
 * the character, and ShootFromRPC then launches the rocket. The barrel model is brought up to date
 * on enabling and after each launch.
 */
#include "weapons/MiniRPG.h"

#include "character/CharacterMotor.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<MiniRPG>(
    "MiniRPG", std::tuple{Field("missileInBarrel", &MiniRPG::missileInBarrel)},
    std::tuple{Method("PushBulletEvent", &MiniRPG::PushBulletEvent)});

} // namespace

void MiniRPG::OnEnable() {
    SyncShootGun::OnEnable();
    ShowMissileInBarrel();
}

void MiniRPG::PushBullet() {
    // An empty magazine turns the shot into a reload.
    if (_ammo <= 0) {
        Reload();
        return;
    }
    if (!IsMine() || !player) {
        return;
    }
    const Transform* pivot = Pivot(0);
    if (pivot == nullptr) {
        return;
    }
    isShooting = true;
    _ammo -= 1;
    UpdateAmmoUI();
    player->PushBulletForRPC(pivot->Position(), AimRotation(*pivot).EulerAngles(), 0.0f);
}

void MiniRPG::ShootFromRPC(Vector3 pos, Vector3 rot, float timeSince) {
    SyncShootGun::ShootFromRPC(pos, rot, timeSince);
    if (!isLoopSound) {
        PlayShotEffects();
    }
    ShowMissileInBarrel();
}

// Reads the count as it stands, so call it after _ammo has changed: at 1 the rocket shows, at 0 it
// is hidden.
void MiniRPG::ShowMissileInBarrel() const {
    if (missileInBarrel) {
        missileInBarrel->SetActive(_ammo > 0);
    }
}

} // namespace ruckus

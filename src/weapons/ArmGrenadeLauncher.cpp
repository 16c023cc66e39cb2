/*
 * Turns a held press into one shared throw. StartShooting stores the hold time, PushBullet on the
 * owner converts it to a strength and hands the pivot's position and angles with it to the
 * character, and ThrowFromRPC takes a grenade from the pool and launches it with such values. The
 * ammunition count, changed by throws and pickups, also decides whether the grenade model shows in
 * the barrel.
 */
#include "weapons/ArmGrenadeLauncher.h"

#include "character/CharacterMotor.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "weapons/BaseGrenade.h"
#include "weapons/WeaponsPoolManager.h"

#include <cmath>

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<ArmGrenadeLauncher>(
    "ArmGrenadeLauncher",
    std::tuple{Field("grenadeBulletPlaceholder", &ArmGrenadeLauncher::grenadeBulletPlaceholder)},
    std::tuple{});

} // namespace

void ArmGrenadeLauncher::OnEnable() {
    SyncShootGun::OnEnable();
    ShowLoadedGrenade();
}

void ArmGrenadeLauncher::StartShooting(float hold) {
    SyncShootGun::StartShooting(hold);
    holdStrength = hold;
}

void ArmGrenadeLauncher::PushBullet() {
    if (!IsMine()) {
        return;
    }
    if (ammo() <= 0) {
        return;
    }
    isShooting = true;
    CharacterMotor* character = Owner();
    if (const Transform* pivot = Pivot(0); pivot != nullptr && character != nullptr) {
        // A tap with hold 0 throws at strength 5, and a hold of 1.5 seconds at 1.5 * 8 + 5 = 17.
        character->ThrowBulletForRPC(pivot->Position(), pivot->EulerAngles(), ThrowStrength(holdStrength));
    }
    SetAmmo(ammo() - 1);
    UpdateAmmoUI();
    ShowLoadedGrenade();
    if (character != nullptr) {
        character->StopShooting();
    }
}

void ArmGrenadeLauncher::ThrowFromRPC(Vector3 pos, Vector3 rot, float strength) {
    // Checked before a projectile leaves the pool, so a dropped throw leaves nothing to give back.
    if (!pos.IsFinite() || !rot.IsFinite() || !std::isfinite(strength)) {
        Log::Warning("weapons", "'{}' drops a throw with a position, angle or strength that is no number",
                     Name());
        return;
    }
    WeaponsPoolManager* pools = WeaponsPoolManager::instance();
    if (pools == nullptr) {
        return;
    }
    BaseBulletScript* bullet =
        pools->Shoot(bulletType, pos, Quaternion::Euler(rot), parentNetworkView.Get(), IsMine());
    // The cast also yields null when the pool gave nothing, hence the second check before a
    // projectile of the wrong kind is recycled.
    auto* grenade = dynamic_cast<BaseGrenade*>(bullet);
    if (grenade == nullptr) {
        Log::Error("weapons", "'{}' fires bullet kind {}, which is no grenade", Name(),
                   static_cast<int>(bulletType));
        if (bullet != nullptr) {
            bullet->OnRecycle();
        }
        return;
    }
    grenade->Throw(strength, ThrowTorque);
}

bool ArmGrenadeLauncher::OnFindAmmo() {
    SetAmmo(ammo() + _findedAmmoBonusCount);
    ShowLoadedGrenade();
    return true;
}

void ArmGrenadeLauncher::ShowLoadedGrenade() const {
    if (grenadeBulletPlaceholder) {
        grenadeBulletPlaceholder->SetActive(ammo() > 0);
    }
}

} // namespace ruckus

/*
 * Lets the base class create the projectile, then throws it and arms it for contact.
 */
#include "weapons/GrenadeGun.h"

#include "platform/net/NetView.h"
#include "weapons/BaseGrenade.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<GrenadeGun>("GrenadeGun", std::tuple{}, std::tuple{});

} // namespace

void GrenadeGun::CreateBullet(int bulletPivotIndex) {
    BaseWeaponScript::CreateBullet(bulletPivotIndex);
    // The cast gives null for no projectile or one that is not a BaseGrenade; nothing is thrown
    // then.
    if (auto* grenade = dynamic_cast<BaseGrenade*>(currentBullet.Get())) {
        grenade->Throw(ThrowStrength, 0.0f);
        grenade->explodeOnContact = true;
    }
}

} // namespace ruckus

/*
 * Registers TankGun as content with two fields and PushBulletEvent, all inherited, as the class
 * adds no members itself.
 */
#include "weapons/TankGun.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<TankGun>(
    "TankGun",
    std::tuple{Field("gunInfoOverrided", &TankGun::gunInfoOverrided),
               Field("useCamRaycastedBulletPoint", &TankGun::useCamRaycastedBulletPoint)},
    std::tuple{Method("PushBulletEvent", &TankGun::PushBulletEvent)});

} // namespace

} // namespace ruckus

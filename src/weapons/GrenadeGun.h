#pragma once

#include "weapons/BaseWeaponScript.h"

namespace ruckus {

/// A gun that lobs hand grenades which burst on their first contact.
class GrenadeGun : public ComponentBase<GrenadeGun, BaseWeaponScript> {
public:
    static constexpr float ThrowStrength = 20.0f;

    void CreateBullet(int bulletPivotIndex) override;
};

} // namespace ruckus

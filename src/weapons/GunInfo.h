#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <string>
#include <vector>

namespace ruckus {

class ShopItem;

/// Per-level weapon parameters; only the first entry is used.
struct GunParams {
    /// Damage of one projectile.
    float damage = 0.0f;
    float damagePerSecond = 0.0f;
    float accurancy = 0.0f;
    float firerate = 0.0f;
    int upgradePrice = 0;
};

/// The catalogue record of one weapon, found by its gun id.
struct GunInfo {
    int price = 0;
    bool isFreeItem = false;
    std::string gunId;
    BulletType bulletType = BulletType::GunBullet;
    std::string gunIcon;
    /// The weapon's shop item, filled in when a weapon reads this record.
    Ref<ShopItem> myShopItem;
    std::vector<GunParams> gunParams;
    /// Spread: x is the full pitch range in degrees, y the full yaw range (z has no effect).
    Vector3 errorDelta;
    std::string gunTitle;
    bool useRecoil = true;
    float recoilStrength = 210.0f;
    float recoilKickBack = 0.18f;
    float recoilRotationUp = 3.0f;
    float recoilRotationSide = 0.8f;
    float recoilRandomSide = 0.35f;
    float recoilReturnSpeed = 10.0f;
    float recoilSnappiness = 22.0f;
    float recoilResetTime = 0.22f;
    std::vector<Vector2> recoilPattern;
};

} // namespace ruckus

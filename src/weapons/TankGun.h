#pragma once

#include "weapons/MissileTurretGun.h"

namespace ruckus {

/// A tank's cannon: a missile turret.
class TankGun : public ComponentBase<TankGun, MissileTurretGun> {};

} // namespace ruckus

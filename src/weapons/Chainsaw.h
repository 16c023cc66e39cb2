#pragma once

#include "weapons/BaseMeleeWeapon.h"

namespace ruckus {

/// A chainsaw: a melee weapon whose strikes come from its attack animation.
class Chainsaw : public ComponentBase<Chainsaw, BaseMeleeWeapon> {};

} // namespace ruckus

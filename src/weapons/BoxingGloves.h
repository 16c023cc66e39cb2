#pragma once

#include "weapons/BaseMeleeWeapon.h"

namespace ruckus {

/// Boxing gloves: a melee weapon whose strikes come from its attack animation.
class BoxingGloves : public ComponentBase<BoxingGloves, BaseMeleeWeapon> {};

} // namespace ruckus

#pragma once

#include "weapons/BaseWeaponScript.h"

namespace ruckus {

/// A gun with a scope: a base gun whose template sets hasSniperMode.
class SniperRifle : public ComponentBase<SniperRifle, BaseWeaponScript> {};

} // namespace ruckus

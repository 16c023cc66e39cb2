/*
 * Registers SniperRifle as content, adding no fields or methods.
 */
#include "weapons/SniperRifle.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<SniperRifle>("SniperRifle", std::tuple{}, std::tuple{});

} // namespace

} // namespace ruckus

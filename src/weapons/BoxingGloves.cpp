/*
 * Registers the gloves as content, with two melee fields on top of the shared weapon fields and no
 * animation methods of their own.
 */
#include "weapons/BoxingGloves.h"

namespace ruckus {

namespace {

const auto type =
    BaseWeaponScript::ContentType<BoxingGloves>("BoxingGloves",
                                                std::tuple{Field("damagePerHit", &BoxingGloves::damagePerHit),
                                                           Field("hitLayers", &BoxingGloves::hitLayers)},
                                                std::tuple{});

} // namespace

} // namespace ruckus

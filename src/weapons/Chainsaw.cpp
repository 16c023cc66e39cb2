/*
 * Registers the chainsaw as content, adding damagePerHit and hitLayers to the common weapon
 * fields.
 */
#include "weapons/Chainsaw.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<Chainsaw>(
    "Chainsaw",
    std::tuple{Field("damagePerHit", &Chainsaw::damagePerHit), Field("hitLayers", &Chainsaw::hitLayers)},
    std::tuple{});

} // namespace

} // namespace ruckus

/*
 * Registers the bow with its melee and arrow fields, and switches both arrow models together for
 * the animation methods ShowArrow and HideArrow.
 */
#include "weapons/Bow.h"

namespace ruckus {

namespace {

const auto type = BaseWeaponScript::ContentType<Bow>(
    "Bow",
    std::tuple{Field("damagePerHit", &Bow::damagePerHit), Field("hitLayers", &Bow::hitLayers),
               Field("arrow", &Bow::arrow), Field("arrowLines", &Bow::arrowLines)},
    std::tuple{Method("ShowArrow", &Bow::ShowArrow), Method("HideArrow", &Bow::HideArrow)});

} // namespace

void Bow::SetArrowShown(bool shown) const {
    for (const auto& model : {arrow, arrowLines}) {
        // Either model may be unset; the other still switches.
        if (model) {
            model->SetActive(shown);
        }
    }
}

} // namespace ruckus

#pragma once

#include "weapons/BaseMeleeWeapon.h"

namespace ruckus {

/// The bow: a melee weapon that also looses arrows from its shoot event. Its animation shows the
/// nocked arrow and the drawn string before the shot and hides them after.
class Bow : public ComponentBase<Bow, BaseMeleeWeapon> {
public:
    Ref<GameObject> arrow;
    Ref<GameObject> arrowLines;

    void ShowArrow() { SetArrowShown(true); }
    void HideArrow() { SetArrowShown(false); }
    /// Every arrow loosed spends one of the quiver.
    AmmoUse Ammunition() const override { return AmmoUse::Magazine; }

private:
    void SetArrowShown(bool shown) const;
};

} // namespace ruckus

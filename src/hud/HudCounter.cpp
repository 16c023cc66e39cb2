/*
 * Turns counts and weapon ammunition into short label text. ShowAmmo builds on Ammo, which uses
 * Format for magazine weapons, and an empty string is the signal that hides the label.
 */
#include "hud/HudCounter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"

namespace ruckus {

std::string HudCounter::Format(int count) {
    // Tested before MaxShown, because the largest int would otherwise come out as "999+".
    if (count == Unlimited) {
        return UnlimitedSign;
    }
    if (count > MaxShown) {
        return std::to_string(MaxShown) + "+";
    }
    return std::to_string(count < 0 ? 0 : count);
}

std::string HudCounter::Ammo(const BaseWeaponScript& weapon) {
    switch (weapon.Ammunition()) {
    case BaseWeaponScript::AmmoUse::Magazine:
        return Format(weapon.ammo());
    case BaseWeaponScript::AmmoUse::Unlimited:
        return UnlimitedSign;
    case BaseWeaponScript::AmmoUse::None:
        break;
    }
    return {};
}

void HudCounter::ShowAmmo(Text& label, const BaseWeaponScript& weapon) {
    label.text = Ammo(weapon);
    // Sets the state both ways, so a label hidden for one weapon returns for the next that has
    // ammunition.
    label.GetGameObject().SetActive(!label.text.empty());
}

} // namespace ruckus

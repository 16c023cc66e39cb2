#pragma once

#include <limits>
#include <string>

namespace ruckus {

class BaseWeaponScript;
class Text;

/// How the HUD writes a count on its buttons and panels: every count fits its button, and the
/// endless supply (the largest int, as BattleGrd's frag grenades carry) is a sign, not a number.
class HudCounter {
public:
    static constexpr int Unlimited = std::numeric_limits<int>::max();
    /// Larger counts show as this number followed by "+".
    static constexpr int MaxShown = 999;
    static constexpr const char* UnlimitedSign = "\u221E";

    /// "∞" for Unlimited, "999+" above MaxShown, "0" below 0, else the number.
    static std::string Format(int count);
    /// A weapon's ammunition as its display shows it: the magazine, "∞" for a weapon that never
    /// runs out, empty for one that has no ammunition at all (a blade).
    static std::string Ammo(const BaseWeaponScript& weapon);
    /// Writes the weapon's ammunition into the label, hidden for a weapon that has none.
    static void ShowAmmo(Text& label, const BaseWeaponScript& weapon);
};

} // namespace ruckus

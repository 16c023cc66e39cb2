#pragma once

#include <string>
#include <vector>

namespace ruckus {

/// The command line's --character and --wear, stored in the profile as the shop stores a chosen
/// character and applied clothing, so the menu's turntable and every match show them.
struct PlayerOutfit {
    /// A character's shop id; empty keeps the stored one.
    std::string character;
    /// Shop ids of hats, eyes, smiles and shoes, each stored for its own slot.
    std::vector<std::string> items;

    /// Stores the outfit; false with the reason in error for a character or item the content
    /// does not have (nothing is stored then).
    bool Store(std::string& error) const;
};

} // namespace ruckus

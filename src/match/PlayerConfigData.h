#pragma once

#include <string>

namespace ruckus {

/// The local player's choices for a match; only the character is filled, at match start.
struct PlayerConfigData {
    std::string SelectedSkinIndex;
    std::string HatId;
    std::string ShoesIndex;
    int ArmorIndex = 0;
    std::string SelectedEyesID;
    std::string SelectedSmileID;
};

} // namespace ruckus

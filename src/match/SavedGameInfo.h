#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {

/// One placed object of a saved sandbox game, as plain data.
struct SavedItem {
    uint8_t id = 0;
    uint8_t categoryId = 0;
    std::string _prefabName;
    Vector3 pos;
    /// Euler angles in degrees.
    Vector3 rot;
};

/// A saved sandbox game to restore when the next map scene starts.
struct SavedGameInfo {
    std::string gameTitle;
    std::string sceneName;
    /// Absent when there is no game to restore.
    std::optional<std::vector<SavedItem>> items;
    /// Records of the saved text that could not be restored (unknown template, bad numbers).
    int skippedRecords = 0;
};

} // namespace ruckus

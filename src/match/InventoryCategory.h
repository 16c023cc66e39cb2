#pragma once

#include "platform/content/TemplateRef.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruckus {

/// One category of the sandbox object catalogue.
struct InventoryCategory {
    uint8_t id = 0;
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    std::string icon;
    /// Shown on the tab; also the folder name of its templates.
    std::string name;
    /// Placeable object templates.
    std::vector<TemplateRef> items;
};

} // namespace ruckus

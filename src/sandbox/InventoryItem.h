#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <string>

namespace ruckus {

/// A placeable sandbox object. The catalogue numbers the templates at start-up; placed copies
/// carry those numbers, under which they are sent and saved.
class InventoryItem : public ComponentBase<InventoryItem> {
public:
    /// Position in its category's list (0-based).
    uint8_t id = 0;
    uint8_t categoryId = 0;
    InventoryCategoryType category = InventoryCategoryType::Props;
    float hp = 50.0f;
    /// Pose of a saved-game record (Euler angles in degrees).
    Vector3 pos;
    Vector3 rot;
    int order = 0;
    /// Resource name of the template, used for networked spawning.
    std::string _prefabName;

    /// The template name; without one, the object's name less every "(Clone)" and every space.
    std::string prefabName() const;
    void SetPrefabName(std::string value) { _prefabName = std::move(value); }
    /// The name of the catalogue category whose id is categoryId; empty when there is none.
    std::string CategoryFolderName() const;
    /// "Prefabs/Inventory/" + folder name + "/" + template name.
    std::string ResourcePath() const;
};

} // namespace ruckus

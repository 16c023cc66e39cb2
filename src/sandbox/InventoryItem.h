#pragma once

#include "character/IDestroyable.h"
#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <string>

namespace ruckus {

/// A placeable sandbox object. The catalogue numbers the templates at start-up; placed copies
/// carry those numbers, under which they are sent and saved. It takes damage like any other
/// target: at 0 hit points its owner destroys it everywhere.
class InventoryItem : public ComponentBase<InventoryItem>, public IDestroyable {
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

    void ApplyDamage(float val, int fromWhom) override;
    /// Placed objects cannot be repaired.
    void ApplyHeal(float) override {}
    /// Remote call: the hit points are used up; the owner destroys the object for everyone.
    void DestroySelfR();
    /// This client acts for the object's network identity (always, for one no network knows).
    bool IsMine() const;
    /// The object's view id; 0 for one no network knows.
    int ViewId() const;

private:
    bool destroySent = false;
};

} // namespace ruckus

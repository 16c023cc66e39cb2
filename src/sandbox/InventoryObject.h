#pragma once

#include "platform/core/Ref.h"
#include "sandbox/InventoryItem.h"

#include <string>

namespace ruckus {

/// A sandbox object that characters can hold, place, use and eat.
class InventoryObject : public ComponentBase<InventoryObject, InventoryItem> {
public:
    bool shouldDeselectAfterCreation = false;
    bool isPhysicsObject = false;
    std::string itemIcon;
    bool isSelectable = true;
    bool isUsable = false;
    bool isFood = false;
    float hungerRestoreValue = 25.0f;
    float healthRestoreValue = 0.0f;
    bool consumeOnUse = true;
    std::string useAnimatorTrigger;
    std::string useAnimatorTriggerOff;
    bool hideEffectRootUntilFirstUse = false;
    std::string animatorStateOnSpawn;
    Ref<GameObject> effectRootOnUse;
    bool raycastGroundForSpawnPoint = false;

    /// The icon of the object's shop entry when it has one, else its own.
    virtual std::string icon() const;
};

} // namespace ruckus

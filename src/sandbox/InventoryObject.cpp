#include "sandbox/InventoryObject.h"

#include "economy/ShopItem.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<InventoryObject> type{
    "InventoryObject",
    {Field("id", &InventoryObject::id),
     Field("categoryId", &InventoryObject::categoryId),
     Field("category", &InventoryObject::category),
     Field("hp", &InventoryObject::hp),
     Field("order", &InventoryObject::order),
     Field("_prefabName", &InventoryObject::_prefabName),
     Field("shouldDeselectAfterCreation", &InventoryObject::shouldDeselectAfterCreation),
     Field("isPhysicsObject", &InventoryObject::isPhysicsObject),
     Field("itemIcon", &InventoryObject::itemIcon),
     Field("isSelectable", &InventoryObject::isSelectable),
     Field("isUsable", &InventoryObject::isUsable),
     Field("isFood", &InventoryObject::isFood),
     Field("hungerRestoreValue", &InventoryObject::hungerRestoreValue),
     Field("healthRestoreValue", &InventoryObject::healthRestoreValue),
     Field("consumeOnUse", &InventoryObject::consumeOnUse),
     Field("useAnimatorTrigger", &InventoryObject::useAnimatorTrigger),
     Field("useAnimatorTriggerOff", &InventoryObject::useAnimatorTriggerOff),
     Field("hideEffectRootUntilFirstUse", &InventoryObject::hideEffectRootUntilFirstUse),
     Field("animatorStateOnSpawn", &InventoryObject::animatorStateOnSpawn),
     Field("effectRootOnUse", &InventoryObject::effectRootOnUse),
     Field("raycastGroundForSpawnPoint", &InventoryObject::raycastGroundForSpawnPoint)}};

} // namespace

std::string InventoryObject::icon() const {
    const auto* shopItem = GetComponent<ShopItem>();
    return shopItem != nullptr ? shopItem->icon : itemIcon;
}

} // namespace ruckus

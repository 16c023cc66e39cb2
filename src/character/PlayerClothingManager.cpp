/*
 * Shows and hides wearables by shop id. The public Wear methods pair a slot's container with the
 * field that remembers its current item and hand both to the private Wear, which looks the id up
 * through Find and ItemsBelow. HideHead and HideAll switch parts of the model itself and leave the
 * slots' remembered items alone.
 */
#include "character/PlayerClothingManager.h"

#include "economy/ShopItem.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

using Clothing = PlayerClothingManager;

const ComponentType<Clothing> type{
    "PlayerClothingManager",
    {Field("hatsContainer", &Clothing::hatsContainer), Field("shoesContainer", &Clothing::shoesContainer),
     Field("beaksContainer", &Clothing::beaksContainer), Field("eyesContainer", &Clothing::eyesContainer),
     Field("gunsContainer", &Clothing::gunsContainer), Field("HeadContainer", &Clothing::HeadContainer)},
    {Method("WearHat", &Clothing::WearHat), Method("WearShoes", &Clothing::WearShoes),
     Method("WearEyes", &Clothing::WearEyes), Method("WearSmile", &Clothing::WearSmile),
     Method("HideHead", &Clothing::HideHead), Method("HideAll", &Clothing::HideAll)}};

} // namespace

void PlayerClothingManager::WearHat(const std::string& id) {
    Wear(hatsContainer, lastHat, id);
}

void PlayerClothingManager::WearShoes(const std::string& id) {
    Wear(shoesContainer, lastShoes, id);
}

void PlayerClothingManager::WearEyes(const std::string& id) {
    Wear(eyesContainer, lastEyes, id);
}

void PlayerClothingManager::WearSmile(const std::string& id) {
    Wear(beaksContainer, lastBeak, id);
}

void PlayerClothingManager::HideHead() {
    if (HeadContainer) {
        HeadContainer->SetActive(false);
    }
}

void PlayerClothingManager::HideAll(bool hide) {
    // Climbs two levels from the head container and gives null as soon as a level is missing, so
    // an unset container or a head too close to the root changes nothing.
    const Transform* head = HeadContainer ? &HeadContainer->GetTransform() : nullptr;
    const Transform* parent = head != nullptr ? head->Parent() : nullptr;
    const Transform* grandparent = parent != nullptr ? parent->Parent() : nullptr;
    if (grandparent == nullptr) {
        return;
    }
    // Children after the second are left as they are, and ChildCount keeps the loop in range when
    // there are fewer than two.
    for (int i = 0; i < std::min(2, grandparent->ChildCount()); ++i) {
        grandparent->GetChild(i)->GetGameObject().SetActive(!hide);
    }
}

std::vector<ShopItem*> PlayerClothingManager::ItemsBelow(const Ref<Transform>& container) {
    if (!container) {
        return {};
    }
    // The true takes in inactive objects. Wearables that are not worn are hidden, so without it
    // they could not be found and put on.
    std::vector<ShopItem*> items = container->GetGameObject().GetComponentsInChildren<ShopItem>(true);
    // The container's own item, if it had one, is no wearable of it.
    std::erase_if(items,
                  [&container](const ShopItem* item) { return &item->GetTransform() == container.Get(); });
    return items;
}

// Returns the first item with that id in the order of ItemsBelow, whether it is showing or not,
// and null when there is none. The container is searched afresh on each call.
ShopItem* PlayerClothingManager::Find(const Ref<Transform>& container, std::string_view id) {
    for (ShopItem* item : ItemsBelow(container)) {
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

// The reference last is the slot's own memory and has to belong to the same container; otherwise
// wearing an item would hide one from another slot.
void PlayerClothingManager::Wear(const Ref<Transform>& container, Ref<ShopItem>& last, std::string_view id) {
    ShopItem* item = container ? Find(container, id) : nullptr;
    if (item == nullptr) {
        return;
    }
    // Compared by identity, so wearing the current item again does not hide it first. On a slot's
    // first use last is empty and there is nothing to hide.
    if (last && last.Get() != item) {
        last->Show(false);
    }
    last = Ref<ShopItem>(item);
    item->Show(true);
}

} // namespace ruckus

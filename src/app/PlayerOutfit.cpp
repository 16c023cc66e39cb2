/*
 * Checks a requested character and clothing against the wardrobe in the game's content, then
 * writes them to the stored selection. Checking and writing are separate passes, so a bad id is
 * found before anything is changed.
 */
#include "app/PlayerOutfit.h"

#include "character/PlayerClothingManager.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace ruckus {

namespace {

constexpr const char* kCharacters = "Characters/";
/// Every character carries the same wardrobe; this one answers for them when none is named.
constexpr const char* kDefaultCharacter = "Rooster";

// Looks through the list by id; the list must hold no null entries, as each one is dereferenced.
bool Holds(const std::vector<ShopItem*>& items, const std::string& id) {
    return std::ranges::any_of(items, [&id](const ShopItem* item) { return item->id == id; });
}

} // namespace

bool PlayerOutfit::Store(std::string& error) const {
    const GameObject* original =
        Resources::Load(kCharacters + (character.empty() ? std::string(kDefaultCharacter) : character));
    const auto* wardrobe = original != nullptr ? original->GetComponent<PlayerClothingManager>() : nullptr;
    if (wardrobe == nullptr) {
        error = fmt::format("--character: there is no character '{}'", character);
        return false;
    }
    using Slot = std::pair<std::vector<ShopItem*>, std::function<void(std::string_view)>>;
    // Pairs each wardrobe list with the setter of its slot. The lists are searched in this order,
    // so an id found in two of them goes to the earlier slot.
    const Slot slots[] = {{wardrobe->AllHats(), &StorageController::SetSelectedHat},
                          {wardrobe->AllEyes(), &StorageController::SetSelectedEyes},
                          {wardrobe->AllBeaks(), &StorageController::SetSelectedSmile},
                          {wardrobe->AllShoes(), &StorageController::SetSelectedShoes}};
    // Writes are collected here and run only after the last id has passed: with a valid hat
    // followed by an unknown id, the hat is not stored either.
    std::vector<std::function<void()>> stores;
    for (const std::string& id : items) {
        const auto slot = std::ranges::find_if(slots, [&id](const Slot& s) { return Holds(s.first, id); });
        if (slot == std::end(slots)) {
            error = fmt::format("--wear: there is no hat, eyes, smile or shoes '{}'", id);
            return false;
        }
        // The setter and the id are captured by copy, so the call does not depend on the loop's
        // variables.
        stores.emplace_back([store = slot->second, id] { store(id); });
    }
    if (!character.empty()) {
        StorageController::SetSelectedPlayer(character);
    }
    for (const auto& store : stores) {
        store();
    }
    return true;
}

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class ShopItem;

/// What a character wears. Every wearable is a hidden child, with a shop item, below its slot's
/// container on the character template; wearing one shows it and hides the slot's previous one.
/// The shop's turntable character uses it too.
class PlayerClothingManager : public ComponentBase<PlayerClothingManager> {
public:
    Ref<Transform> hatsContainer;
    Ref<Transform> shoesContainer;
    /// The smiles.
    Ref<Transform> beaksContainer;
    Ref<Transform> eyesContainer;
    /// The weapon container of the loadout.
    Ref<Transform> gunsContainer;
    /// The head model.
    Ref<GameObject> HeadContainer;
    /// The items worn now; none at first.
    Ref<ShopItem> lastHat;
    Ref<ShopItem> lastShoes;
    Ref<ShopItem> lastEyes;
    Ref<ShopItem> lastBeak;

    /// Wears the item of that shop id; an id the slot does not carry leaves the slot as it is.
    void WearHat(const std::string& id);
    void WearShoes(const std::string& id);
    void WearEyes(const std::string& id);
    void WearSmile(const std::string& id);
    void HideHead();
    /// Hides (or shows again) the body: the first two children of the head container's grandparent.
    void HideAll(bool hide);
    void SetUpBody(bool, int) {}

    /// The shop items below each container, hidden ones included, in the template's order.
    std::vector<ShopItem*> AllHats() const { return ItemsBelow(hatsContainer); }
    std::vector<ShopItem*> AllShoes() const { return ItemsBelow(shoesContainer); }
    std::vector<ShopItem*> AllBeaks() const { return ItemsBelow(beaksContainer); }
    std::vector<ShopItem*> AllEyes() const { return ItemsBelow(eyesContainer); }
    std::vector<ShopItem*> AllGuns() const { return ItemsBelow(gunsContainer); }

    /// The item worn in a slot's container, or none.
    static ShopItem* Find(const Ref<Transform>& container, std::string_view id);

private:
    static std::vector<ShopItem*> ItemsBelow(const Ref<Transform>& container);
    static void Wear(const Ref<Transform>& container, Ref<ShopItem>& last, std::string_view id);
};

} // namespace ruckus

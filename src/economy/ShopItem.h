#pragma once

#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"

#include <string>
#include <string_view>

namespace ruckus {

/// The catalogue entry of every buyable thing: characters, guns, clothing, vehicles, pets, horses
/// and bodyguards. Ownership lives in the profile under the shop id followed by "_".
class ShopItem : public ComponentBase<ShopItem> {
public:
    std::string icon;
    /// Shop id, unique within its category; the ownership key and every selection use it.
    std::string id;
    int price = 0;
    bool isFreeGood = false;
    /// Player level (1-based) from which the item can be bought.
    int openingLevel = 0;
    /// Experience granted when bought.
    int experience = 0;
    float scaleForShop = 1.0f;

    /// Owned: free, or marked bought in the profile.
    bool IsBought() const;
    /// Marks the item owned (or not) and makes that durable at once.
    void SetIsBought(bool bought) const;
    /// Not owned, and the player's level is below the opening level.
    bool IsLocked() const;

    /// Shows or hides the item's scene object.
    virtual void Show(bool show);

    /// The profile key that marks the item with this shop id as owned.
    static std::string OwnershipKey(std::string_view shopId);

    /// Registers a kind of shop item for content with every field of this class plus its own.
    template <class T, class... F>
    static ComponentType<T> ContentType(std::string_view name, F... fields) {
        using S = ShopItem;
        return ComponentType<T>{name,
                                {Field("icon", &S::icon), Field("id", &S::id), Field("price", &S::price),
                                 Field("isFreeGood", &S::isFreeGood), Field("openingLevel", &S::openingLevel),
                                 Field("experience", &S::experience), Field("scaleForShop", &S::scaleForShop),
                                 fields...}};
    }
};

} // namespace ruckus

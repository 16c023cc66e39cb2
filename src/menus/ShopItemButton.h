#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Image;
class ShopItem;
class Text;

/// One entry of the shop's list: the item's icon, its price or an "owned" mark, and a lock with
/// the level that opens it.
class ShopItemButton : public ComponentBase<ShopItemButton> {
public:
    Ref<Image> icon;
    Ref<GameObject> lockImg;
    Ref<Text> openeingLevelText;
    /// The price in coins, or the owned mark for an item the player has.
    Ref<Text> priceText;
    /// Shown on the entry that is on the turntable now.
    Ref<GameObject> selectionImg;

    /// Fills the entry from the item, for a player at playerLevel.
    void SetData(const ShopItem& item, int playerLevel);
    void Select(bool select);
};

} // namespace ruckus

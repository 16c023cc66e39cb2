#pragma once

#include "economy/ShopItem.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// A pair of shoes: this object is the left shoe, and `rightShoe` the right one, which sits on
/// the other foot and so moves apart from it. Both show and hide together.
class BootsShopItem : public ComponentBase<BootsShopItem, ShopItem> {
public:
    Ref<GameObject> rightShoe;

    void Show(bool show) override;
};

} // namespace ruckus

/*
 * Show passes the same flag to the base item and then to the right shoe, if one is set.
 */
#include "economy/BootsShopItem.h"

#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const auto type =
    ShopItem::ContentType<BootsShopItem>("BootsShopItem", Field("rightShoe", &BootsShopItem::rightShoe));

} // namespace

void BootsShopItem::Show(bool show) {
    ShopItem::Show(show);
    if (rightShoe) {
        rightShoe->SetActive(show);
    }
}

} // namespace ruckus

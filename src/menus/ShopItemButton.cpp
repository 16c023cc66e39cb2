/*
 * Fills one entry of the shop list from a ShopItem and marks it as selected or not. SetData copies
 * the values into the parts that are present and keeps no link to the item, so it has to be called
 * again after a purchase or a new player level.
 */
#include "menus/ShopItemButton.h"

#include "economy/ShopItem.h"
#include "localization/LocalizatioManager.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

const ComponentType<ShopItemButton> type{
    "ShopItemButton",
    {Field("icon", &ShopItemButton::icon), Field("lockImg", &ShopItemButton::lockImg),
     Field("openeingLevelText", &ShopItemButton::openeingLevelText),
     Field("priceText", &ShopItemButton::priceText), Field("selectionImg", &ShopItemButton::selectionImg)}};

} // namespace

void ShopItemButton::SetData(const ShopItem& item, int playerLevel) {
    if (icon) {
        icon->sprite = item.icon;
    }
    // Only what cannot be bought yet carries the lock: an owned item, or one of the player's own
    // level, is open.
    ShowPanel(lockImg, item.openingLevel > playerLevel && !item.IsBought());
    // Written for open items too; an item of level 5 is locked at player level 4 and open at 5.
    if (openeingLevelText) {
        openeingLevelText->text = fmt::format("{}", item.openingLevel);
    }
    if (priceText) {
        priceText->text = item.IsBought() ? LocalizatioManager::GetStringByKey("shop_owned")
                                          : fmt::format("{}", item.price);
    }
    // Filling clears the mark, so the selected entry needs Select(true) after SetData.
    Select(false);
}

void ShopItemButton::Select(bool select) {
    ShowPanel(selectionImg, select);
}

} // namespace ruckus

/*
 * Reads and writes an item's ownership in the settings store, and works out from it whether the
 * item is still locked.
 */
#include "economy/ShopItem.h"

#include "match/DataModel.h"
#include "platform/services/Settings.h"

namespace ruckus {

namespace {

const auto type = ShopItem::ContentType<ShopItem>("ShopItem");

} // namespace

bool ShopItem::IsBought() const {
    // A free good counts as owned whatever is stored, so SetIsBought(false) does not take it away.
    return isFreeGood || Settings::GetInt(OwnershipKey(id)) == 1;
}

void ShopItem::SetIsBought(bool bought) const {
    Settings::SetInt(OwnershipKey(id), bought ? 1 : 0);
    Settings::Flush();
}

bool ShopItem::IsLocked() const {
    return !IsBought() && DataModel::PlayerLevelIndex() < openingLevel;
}

void ShopItem::Show(bool show) {
    GetGameObject().SetActive(show);
}

std::string ShopItem::OwnershipKey(std::string_view shopId) {
    return std::string(shopId) + "_";
}

} // namespace ruckus

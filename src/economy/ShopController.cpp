/*
 * Runs the shop screen: it lists the items of the chosen category, previews the tapped one, and
 * sells or applies it. ItemsOf gathers the items, AddButton makes a row for each, and a tap stores
 * lastSelectedShopItem, on which the Buy and Apply handlers later act. Both end in ApplyBought,
 * which saves the choice under the current productMode. tempList and shopItemButtons are matched
 * by index, so they are emptied and refilled together. Part of the lists comes from
 * playerShopPreview, so the menu character has to exist before the list is built.
 */
#include "economy/ShopController.h"

#include "character/PlayerClothingManager.h"
#include "economy/LocalStore.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "localization/LocalizatioManager.h"
#include "match/AnaliticsManager.h"
#include "match/DataModel.h"
#include "match/StatisticsManager.h"
#include "menus/GunPropsWidget.h"
#include "menus/ScreenParts.h"
#include "menus/ShopItemButton.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include "weapons/GunInfo.h"

#include <cctype>

#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "shop";

struct ShopControllerStatics {
    Ref<ShopController> instance;
};

ShopControllerStatics& Statics() {
    return EngineLocal<ShopControllerStatics>();
}

using S = ShopController;

const ComponentType<ShopController> type{
    "ShopController",
    {Field("productMode", &S::productMode),
     Field("scrollViewContent", &S::scrollViewContent),
     Field("ShopItemButtonPrefab", &S::ShopItemButtonPrefab),
     Field("buttonStep", &S::buttonStep),
     Field("buttonsPerRow", &S::buttonsPerRow),
     Field("menuPlayerPivot", &S::menuPlayerPivot),
     Field("shopCarPivot", &S::shopCarPivot),
     Field("shopBogyguardPivot", &S::shopBogyguardPivot),
     Field("shopPetPivot", &S::shopPetPivot),
     Field("carsCamera", &S::carsCamera),
     Field("mainCamPosForGeneralMode", &S::mainCamPosForGeneralMode),
     Field("mainCamPosForVehicleMode", &S::mainCamPosForVehicleMode),
     Field("mainCamPosForGuardMode", &S::mainCamPosForGuardMode),
     Field("BuyButton", &S::BuyButton),
     Field("ApplyButton", &S::ApplyButton),
     Field("ApplyBtnLabel", &S::ApplyBtnLabel),
     Field("PriceLabel", &S::PriceLabel),
     Field("priceTag", &S::priceTag),
     Field("BalanceLabel", &S::BalanceLabel),
     Field("itemTitleLabel", &S::itemTitleLabel),
     Field("NotEnoughMoneyPanel", &S::NotEnoughMoneyPanel),
     Field("gunPropsWidget", &S::gunPropsWidget)},
    {Method("OnBtnChangeMode", &S::OnBtnChangeMode), Method("OmBuyBtnClick", &S::OmBuyBtnClick),
     Method("OmApplyBtnClick", &S::OmApplyBtnClick), Method("OnHide", &S::OnHide),
     Method("OnNotEnoughMoneyOkClick", &S::OnNotEnoughMoneyOkClick)}};

// Drops null items, so the lists built with it hold none and AddButton can be given a reference
// without a test.
void Append(std::vector<ShopItem*>& items, ShopItem* item) {
    if (item != nullptr) {
        items.push_back(item);
    }
}

// Unset templates and those without a ShopItem are skipped, so the result can be shorter than the
// input. The items are the templates' own components; nothing is instantiated.
std::vector<ShopItem*> ItemsOfTemplates(const std::vector<TemplateRef>& templates) {
    std::vector<ShopItem*> items;
    for (const TemplateRef& original : templates) {
        if (original) {
            Append(items, original.Get()->GetComponent<ShopItem>());
        }
    }
    return items;
}

// Keeps the order of weapons and leaves out those without a shop item. Entries must not be null,
// as each one is dereferenced at once; ItemsOf filters the catalogue's weapons for this.
std::vector<ShopItem*> WeaponsOfCategory(const std::vector<BaseWeaponScript*>& weapons,
                                         WeaponMenuCategory category) {
    std::vector<ShopItem*> items;
    for (BaseWeaponScript* weapon : weapons) {
        if (weapon->weaponMenuCategory == category) {
            Append(items, weapon->myShopItem());
        }
    }
    return items;
}

/// What the player reads for an item: a gun's own title, else its shop id with its words apart
/// ("CowboyHat" reads "Cowboy Hat").
std::string DisplayName(const ShopItem& item) {
    if (auto* gun = item.GetGameObject().GetComponent<BaseWeaponScript>()) {
        if (const GunInfo* info = gun->gunInfo(); info != nullptr && !info->gunTitle.empty()) {
            return info->gunTitle;
        }
    }
    std::string name;
    for (size_t i = 0; i < item.id.size(); ++i) {
        const char c = item.id[i];
        // A space goes only where a capital follows a small letter, so "AK47Gold" stays whole
        // while "RedBikeXL" reads "Red Bike XL". The casts matter because isupper and islower are
        // undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) != 0 &&
            std::islower(static_cast<unsigned char>(item.id[i - 1])) != 0) {
            name += ' ';
        }
        name += c;
    }
    return name;
}

bool IsWeaponMode(ProductMode mode) {
    return mode == ProductMode::WeaponsCat1 || mode == ProductMode::WeaponsCat2;
}

} // namespace

ShopController* ShopController::instance() {
    return Statics().instance.Get();
}

void ShopController::Awake() {
    Statics().instance = Ref<ShopController>(this);
}

void ShopController::Start() {
    balanceChanged = LocalStore::CurrencyBalanceChanged().Add([this](int balance) { ShowBalance(balance); });
    // The event reports changes only, so the balance at hand is shown once here.
    ShowBalance(LocalStore::currencyBalance());
}

void ShopController::OnDestroy() {
    // An older controller destroyed after its successor's Awake must leave the new instance in
    // place.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

// Bodyguards are left out although they have a stand of their own: that category uses neither the
// cars camera nor the automatic pick of the first entry.
bool ShopController::IsVehicleLike(ProductMode mode) {
    return mode == ProductMode::Vehicles || mode == ProductMode::Pets || mode == ProductMode::OtherVehicles ||
           mode == ProductMode::Horses;
}

std::vector<ShopItem*> ShopController::ItemsOf(ProductMode mode) const {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return {};
    }
    // No preview character means no clothing and no loadout, and the categories that depend on
    // them come back empty instead of failing.
    const GameObject* character = playerShopPreview.Get();
    const auto* clothing = character != nullptr ? character->GetComponent<PlayerClothingManager>() : nullptr;
    const auto* loadout = character != nullptr ? character->GetComponent<PlayerWeaponManager>() : nullptr;
    switch (mode) {
    case ProductMode::WeaponsCat1:
        return loadout != nullptr ? WeaponsOfCategory(loadout->AllPlayerGuns(), WeaponMenuCategory::Cat1)
                                  : std::vector<ShopItem*>{};
    // This category comes from the catalogue, not from the guns the character carries, so it needs
    // no preview character.
    case ProductMode::WeaponsCat2: {
        std::vector<BaseWeaponScript*> weapons;
        for (const TemplateRef& weapon : catalogue->Weapons) {
            if (auto* script = weapon ? weapon.Get()->GetComponent<BaseWeaponScript>() : nullptr) {
                weapons.push_back(script);
            }
        }
        return WeaponsOfCategory(weapons, WeaponMenuCategory::Cat2);
    }
    case ProductMode::Players:
        return ItemsOfTemplates(catalogue->Players);
    case ProductMode::Hats:
        return clothing != nullptr ? clothing->AllHats() : std::vector<ShopItem*>{};
    case ProductMode::Shoes:
        return clothing != nullptr ? clothing->AllShoes() : std::vector<ShopItem*>{};
    case ProductMode::Eyes:
        return clothing != nullptr ? clothing->AllEyes() : std::vector<ShopItem*>{};
    case ProductMode::Smiles:
        return clothing != nullptr ? clothing->AllBeaks() : std::vector<ShopItem*>{};
    case ProductMode::Vehicles:
        return ItemsOfTemplates(catalogue->Vehicles);
    case ProductMode::Pets:
    case ProductMode::OtherVehicles:
    case ProductMode::Horses: {
        const auto category = mode == ProductMode::Pets            ? InventoryCategoryType::Pets
                              : mode == ProductMode::OtherVehicles ? InventoryCategoryType::OtherVehicles
                                                                   : InventoryCategoryType::Horses;
        const InventoryCategory* objects = catalogue->GetInvCategory(category);
        return objects != nullptr ? ItemsOfTemplates(objects->items) : std::vector<ShopItem*>{};
    }
    case ProductMode::Bodyguards:
        return ItemsOfTemplates(catalogue->Bodyguards);
    }
    return {};
}

void ShopController::ClearList() {
    // Rows go while the button references are still held; after that the lists are cleared
    // together, so no index points to a row of the previous category.
    for (const Ref<ShopItemButton>& button : shopItemButtons) {
        if (button) {
            ScreenParts::RemoveRow(button->GetGameObject());
        }
    }
    shopItemButtons.clear();
    tempList.clear();
    buttonClicks.clear();
}

void ShopController::UpdateScrollViewContent() {
    ClearList();
    const std::vector<ShopItem*> items = ItemsOf(productMode);
    for (ShopItem* item : items) {
        tempList.emplace_back(item);
    }
    if (IsWeaponMode(productMode) && !items.empty()) {
        if (auto* gun = items.front()->GetGameObject().GetComponent<BaseWeaponScript>();
            gun && gunPropsWidget) {
            gunPropsWidget->SetGun(*gun);
        }
    }
    for (size_t slot = 0; slot < items.size(); ++slot) {
        AddButton(*items[slot], static_cast<int>(slot));
    }
    if (scrollViewContent) {
        // Rounds up to whole rows: 7 items at 3 per row give (7 + 3 - 1) / 3 = 3 rows, and a step
        // of 100 makes the content 300 high. A buttonsPerRow below 1 counts as 1, which also
        // avoids dividing by zero.
        const int rows =
            (static_cast<int>(items.size()) + std::max(buttonsPerRow, 1) - 1) / std::max(buttonsPerRow, 1);
        scrollViewContent->sizeDelta.y = buttonStep.y * static_cast<float>(rows);
    }
    // Nothing in the new list has been tapped yet, but lastSelectedShopItem outlives the rebuild;
    // with both buttons hidden a press cannot act on it under another category.
    ShowPanel(BuyButton, false);
    ShowPanel(ApplyButton, false);
    ShowPanel(priceTag, false);
    if (PriceLabel) {
        PriceLabel->text.clear();
    }
    if (itemTitleLabel) {
        itemTitleLabel->text = LocalizatioManager::GetStringByKey("shop_pick_item");
    }
    ShowBalance(LocalStore::currencyBalance());
}

void ShopController::AddButton(ShopItem& item, int slot) {
    const GameObject* prototype = ShopItemButtonPrefab.Get();
    if (prototype == nullptr || !scrollViewContent) {
        Log::Error(Tag, "the shop has no item button template or no list for it");
        return;
    }
    const int perRow = std::max(buttonsPerRow, 1);
    // With 3 per row, slot 5 lands in column 2 of row 1, at (2 × step.x, -1 × step.y); y is
    // negated because rows run downwards.
    GameObject& row = ScreenParts::AddRow(*prototype, *scrollViewContent,
                                          {buttonStep.x * static_cast<float>(slot % perRow),
                                           -buttonStep.y * static_cast<float>(slot / perRow)});
    // Named after its item, so a log or a trace of the screen says which entry is which.
    row.SetName("ShopItem_" + item.id);
    auto* button = row.GetComponent<ShopItemButton>();
    if (button == nullptr) {
        Log::Error(Tag, "the shop's item button template has no ShopItemButton");
        return;
    }
    button->SetData(item, DataModel::PlayerLevelIndex());
    button->Select(lastSelectedShopItem.Get() == &item);
    shopItemButtons.emplace_back(button);
    if (Button* tap = row.GetComponent<Button>()) {
        // Holds a Ref rather than the plain reference, so a tap after the item is gone does
        // nothing.
        buttonClicks.push_back(tap->onClick.AddListener([this, clicked = Ref<ShopItem>(item)] {
            if (clicked) {
                OnShopItemButtonClick(*clicked);
            }
        }));
    }
}

void ShopController::OnShow() {
    open = true;
    // Comes before the list, since hats, shoes, eyes, smiles and the first weapon category are
    // read from the preview character.
    CreateMenuPlayer();
    ShowPanel(BuyButton, false);
    ShowPanel(ApplyButton, false);
    UpdateScrollViewContent();
    ApplyLastBoughtParams();
    MoveCamera();
}

void ShopController::OnLeaveShop() {
    open = false;
    cameraMove.Kill();
    RemoveVehicleDisplay();
    RemoveGuardDisplay();
    OnHide();
    ShowPanel(NotEnoughMoneyPanel, false);
    ShowPanel(carsCamera, false);
    // What was only tried on goes: a fresh copy of the selected character wears what the player
    // applied (a slot with nothing applied would otherwise keep the last item tried on).
    if (GameObject* original = SelectedCharacterTemplate(); original != nullptr) {
        ReplaceMenuPlayer(*original);
    }
    // Has to follow the replacement, so the applied choices go onto the new copy and not onto the
    // one it replaces.
    ApplyLastBoughtParams();
}

void ShopController::OnBtnChangeMode(ProductMode mode) {
    // Set first, because the list, the click handler and ApplyBought all read the category from
    // productMode.
    productMode = mode;
    UpdateScrollViewContent();
    ApplyLastBoughtParams();
    if (mode != ProductMode::Vehicles) {
        // Vehicles and bodyguards each keep their own stand; every other category clears both.
        if (mode != ProductMode::Bodyguards) {
            RemoveGuardDisplay();
        }
        RemoveVehicleDisplay();
    } else {
        RemoveGuardDisplay();
    }
    MoveCamera();
    ShowPanel(carsCamera, IsVehicleLike(mode));
    // Vehicle-like categories open with their first entry chosen as if tapped, which brings back
    // the panels UpdateScrollViewContent hid. The stands are cleared earlier, so what this click
    // previews is not removed again.
    if (IsVehicleLike(mode) && !tempList.empty() && tempList.front()) {
        OnShopItemButtonClick(*tempList.front());
    }
    if (IsWeaponMode(mode)) {
        // The held gun replaces the first listed one in the panel; with no weapon in hand the
        // first one stays.
        ShowHeldGun();
    } else {
        OnHide();
    }
}

void ShopController::ShowHeldGun() const {
    const auto* loadout =
        playerShopPreview ? playerShopPreview->GetComponent<PlayerWeaponManager>() : nullptr;
    if (loadout != nullptr && loadout->CurrentWeapon && gunPropsWidget) {
        gunPropsWidget->SetGun(*loadout->CurrentWeapon);
    }
}

void ShopController::OnShopItemButtonClick(ShopItem& item) {
    lastSelectedShopItem = Ref<ShopItem>(item);
    for (const Ref<ShopItemButton>& button : shopItemButtons) {
        if (button) {
            button->Select(false);
        }
    }
    // Both sizes bound the loop: without a usable button template tempList is filled while
    // shopItemButtons stays empty.
    for (size_t i = 0; i < tempList.size() && i < shopItemButtons.size(); ++i) {
        if (tempList[i].Get() == &item && shopItemButtons[i]) {
            shopItemButtons[i]->Select(true);
        }
    }
    Preview(item);
    // The open category, not the item, decides which stand is cleared; pets and horses count as
    // vehicle-like here.
    if (!IsVehicleLike(productMode)) {
        RemoveVehicleDisplay();
    }
    if (productMode != ProductMode::Bodyguards) {
        RemoveGuardDisplay();
    }
    ShowBuyOrApply(item);
    MoveCamera();
}

void ShopController::ShowBuyOrApply(const ShopItem& item) {
    if (PriceLabel) {
        PriceLabel->text = fmt::format("{}", item.price);
    }
    // Ownership is tested before the lock, so an owned item can be applied whatever its level. A
    // locked one shows its price tag and required level but no Buy button; an open one priced 250
    // reads "Cowboy Hat: 250" and the word for coins, with Buy.
    const bool owned = item.IsBought();
    if (itemTitleLabel) {
        const std::string state =
            owned ? LocalizatioManager::GetStringByKey("shop_owned")
            : item.IsLocked()
                ? fmt::format("{} {}", LocalizatioManager::GetStringByKey("shop_level"), item.openingLevel)
                : fmt::format("{} {}", item.price, LocalizatioManager::GetStringByKey("coins"));
        itemTitleLabel->text = fmt::format("{}: {}", DisplayName(item), state);
    }
    ShowPanel(priceTag, !owned);
    ShowPanel(BuyButton, !owned && !item.IsLocked());
    ShowPanel(ApplyButton, owned);
    if (owned && ApplyBtnLabel) {
        ApplyBtnLabel->text = LocalizatioManager::GetStringByKey("apply");
    }
}

void ShopController::ShowBalance(int balance) const {
    if (BalanceLabel) {
        // The balance reads -1 until the starting coins are given; the label shows that as 0.
        BalanceLabel->text = fmt::format("{}", std::max(balance, 0));
    }
}

void ShopController::OmBuyBtnClick() {
    ShopItem* item = lastSelectedShopItem.Get();
    if (item == nullptr || item->IsBought()) {
        return;
    }
    // ShowBuyOrApply already hides Buy for a locked item; the test is repeated here because
    // BuyItem looks at price and balance alone.
    if (item->IsLocked()) {
        Log::Warning(Tag, "{} opens at level {}; it cannot be bought yet", item->id, item->openingLevel);
        return;
    }
    // On success the price is taken, the item marked owned and the change event raised, which
    // refreshes the balance label through the subscription from Start. On false nothing has
    // changed.
    if (!LocalStore::BuyItem(*item)) {
        Log::Info(Tag, "not enough coins");
        ShowPanel(NotEnoughMoneyPanel, true);
        return;
    }
    Log::Info(Tag, "bought {} for {} coins", item->id, item->price);
    ApplyBought(*item);
    ShowPanel(BuyButton, false);
    ShowPanel(priceTag, false);
    ShowPanel(ApplyButton, true);
    StatisticsManager::AddExp(item->experience);
    AnaliticsManager::BuyGood(item->id);
    // The list shows it owned now.
    for (size_t i = 0; i < tempList.size() && i < shopItemButtons.size(); ++i) {
        if (tempList[i] && shopItemButtons[i]) {
            // The level is read after the experience is added, so a level gained by this purchase
            // shows in the rows.
            shopItemButtons[i]->SetData(*tempList[i], DataModel::PlayerLevelIndex());
            shopItemButtons[i]->Select(tempList[i].Get() == item);
        }
    }
    ShowBuyOrApply(*item);
    // Comes last because ShowBuyOrApply has just put the plain apply text back on the button.
    if (ApplyBtnLabel) {
        ApplyBtnLabel->text = "Applied";
    }
}

void ShopController::OmApplyBtnClick() {
    if (ShopItem* item = lastSelectedShopItem.Get(); item != nullptr && item->IsBought()) {
        ApplyBought(*item);
    }
}

// Saves item as the choice of the open category. The category is taken from productMode, not from
// the item, so call this only while the item's own list is open.
void ShopController::ApplyBought(const ShopItem& item) {
    switch (productMode) {
    case ProductMode::WeaponsCat1:
    case ProductMode::WeaponsCat2:
        // Guns are saved per character, under the shop id of the one in preview; the clothing
        // choices below are saved without a character id.
        if (const auto* character =
                playerShopPreview ? playerShopPreview->GetComponent<ShopItem>() : nullptr) {
            if (const StorageController* storage = StorageController::instance()) {
                storage->SetPlayerSelectedGun(character->id, item.id);
            }
        }
        ShowHeldGun();
        break;
    case ProductMode::Players:
        StorageController::SetSelectedPlayer(item.id);
        break;
    case ProductMode::Hats:
        StorageController::SetSelectedHat(item.id);
        break;
    case ProductMode::Shoes:
        StorageController::SetSelectedShoes(item.id);
        break;
    case ProductMode::Eyes:
        StorageController::SetSelectedEyes(item.id);
        break;
    case ProductMode::Smiles:
        StorageController::SetSelectedSmile(item.id);
        break;
    default:
        // Vehicles, pets, horses and bodyguards are chosen in the match.
        break;
    }
    // Kept at once, so it stays applied whatever happens to the game after this press.
    Settings::Flush();
    Log::Info(Tag, "applied {}", item.id);
    if (ApplyBtnLabel) {
        ApplyBtnLabel->text = "Applied";
    }
}

// Hides the gun panel alone; the rest of the clean-up on leaving is in OnLeaveShop.
void ShopController::OnHide() {
    if (gunPropsWidget) {
        gunPropsWidget->Show(false);
    }
}

void ShopController::OnNotEnoughMoneyOkClick() {
    ShowPanel(NotEnoughMoneyPanel, false);
}

} // namespace ruckus

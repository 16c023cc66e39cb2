/*
 * Builds the catalogue window from the DataModel: Start makes the tabs, lists the first category
 * and leaves the window closed. A tap on a tab runs ListCategory, which replaces the item buttons;
 * a tap on an item runs OnItemClick, which has the local PlayerInventaryManager create the object,
 * then raises the loading lock and closes the window. The item subscriptions are dropped and made
 * anew with their buttons, while the tabs are built once. The running widget is kept per engine,
 * which lets the static IsOpen find it.
 */
#include "sandbox/InventaryWidget.h"

#include "economy/ShopItem.h"
#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sandbox/InventaryItemButton.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/PlayerInventaryManager.h"

namespace ruckus {

namespace {

struct WidgetStatics {
    Ref<InventaryWidget> instance;
};

const ComponentType<InventaryWidget> type{
    "InventaryWidget",
    {Field("categoriesTabsContainer", &InventaryWidget::categoriesTabsContainer),
     Field("itemsContainer", &InventaryWidget::itemsContainer),
     Field("tabTemplate", &InventaryWidget::tabTemplate),
     Field("itemButtonTemplate", &InventaryWidget::itemButtonTemplate),
     Field("window", &InventaryWidget::window), Field("mainCallBtn", &InventaryWidget::mainCallBtn),
     Field("loadingLockPanel", &InventaryWidget::loadingLockPanel),
     Field("itemsPerRow", &InventaryWidget::itemsPerRow),
     Field("itemCellSize", &InventaryWidget::itemCellSize), Field("tabStep", &InventaryWidget::tabStep)},
    {Method("Show", &InventaryWidget::Show), Method("CloseWidget", &InventaryWidget::CloseWidget),
     Method("ShawInventoryCallBtn", &InventaryWidget::ShawInventoryCallBtn),
     Method("ShawAllInventoryWidgetUI", &InventaryWidget::ShawAllInventoryWidgetUI),
     Method("HideLoadingLock", &InventaryWidget::HideLoadingLock)}};

// A map without an ArenaScript restricts nothing, so each category passes.
bool Allowed(InventoryCategoryType category) {
    const ArenaScript* arena = ArenaScript::instance();
    return arena == nullptr || arena->IsCategoryAllowed(category);
}

bool InTeamFight() {
    return MultiplayerController::gameType() == GameMode::TeamFight;
}

// An object without a ShopItem is never for sale. The same answer shows the lock in ListCategory
// and stops the tap in OnItemClick, so the two agree unless the object is bought after it was
// listed.
bool ForSale(const GameObject& object) {
    const ShopItem* shopItem = object.GetComponent<ShopItem>();
    return shopItem != nullptr && !shopItem->IsBought();
}

} // namespace

// ActiveInHierarchy counts the parents too, so the window is not open while the HUD around it is
// hidden, even if its own flag is set.
bool InventaryWidget::IsOpen() {
    const InventaryWidget* widget = EngineLocal<WidgetStatics>().instance.Get();
    return widget != nullptr && widget->window && widget->window->ActiveInHierarchy();
}

void InventaryWidget::Start() {
    EngineLocal<WidgetStatics>().instance = Ref<InventaryWidget>(this);
    BuildTabs();
    const DataModel* catalogue = DataModel::instance();
    if (catalogue != nullptr && !catalogue->InventoryCategories.empty()) {
        ListCategory(0);
    }
    // Closes the window whatever state the content left it in, so the first Show opens it.
    CloseWidget();
    HideLoadingLock();
    if (mainCallBtn) {
        mainCallBtn->interactable = !InTeamFight();
        // A button that never works is only in the way.
        ShawInventoryCallBtn(!InTeamFight());
        callClick = mainCallBtn->onClick.AddListener([this] { Show(); });
    }
}

void InventaryWidget::OnDestroy() {
    // Clears the entry only while it still names this widget; if another one has started in the
    // meantime, that one stays registered.
    if (EngineLocal<WidgetStatics>().instance.Get() == this) {
        EngineLocal<WidgetStatics>().instance = {};
    }
}

Ref<GameObject> InventaryWidget::AddButton(const GameObject& original, RectTransform& container,
                                           Vector2 position) const {
    GameObject& button = Object::Instantiate(original, &container.GetTransform());
    // Makes the copy visible even when the template itself is kept inactive.
    button.SetActive(true);
    if (auto* rect = button.GetComponent<RectTransform>()) {
        rect->anchoredPosition = position;
    }
    return Ref<GameObject>(&button);
}

void InventaryWidget::BuildTabs() {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr || !tabTemplate || !categoriesTabsContainer) {
        return;
    }
    for (size_t index = 0; index < catalogue->InventoryCategories.size(); ++index) {
        const InventoryCategory& category = catalogue->InventoryCategories[index];
        if (!Allowed(category.categoryType)) {
            continue;
        }
        // The position counts the tabs made so far, not the catalogue index, so a category that is
        // not allowed leaves no gap: with the second of three skipped, the third stands at x = 150
        // with the default step, not at 300.
        const Ref<GameObject> tab = AddButton(*tabTemplate, *categoriesTabsContainer,
                                              {tabStep * static_cast<float>(tabs.size()), 0.0f});
        if (const auto* face = tab->GetComponent<InventaryItemButton>()) {
            face->Set(category.icon, category.name, false);
        }
        if (auto* button = tab->GetComponent<Button>()) {
            // The listener keeps the catalogue index, because ListCategory looks the category up
            // there; after a skipped category it differs from the tab's place in the row.
            tabClicks.push_back(
                button->onClick.AddListener([this, index] { ListCategory(static_cast<int>(index)); }));
        }
        tabs.push_back(tab);
    }
}

// Drops the click subscriptions while their buttons still exist, then destroys the buttons.
// Emptying items also restarts the slot count that ListCategory takes from its size.
void InventaryWidget::ClearItems() {
    clicks.clear();
    for (const Ref<GameObject>& item : items) {
        if (item) {
            Object::Destroy(item.Get());
        }
    }
    items.clear();
}

void InventaryWidget::ListCategory(int index) {
    const DataModel* catalogue = DataModel::instance();
    // An index outside the catalogue changes nothing: the old buttons and the listed index stay.
    if (catalogue == nullptr || index < 0 ||
        static_cast<size_t>(index) >= catalogue->InventoryCategories.size()) {
        return;
    }
    ClearItems();
    // Set before the template check, so ListedCategory follows the choice even when no buttons can
    // be made.
    listed = index;
    if (!itemButtonTemplate || !itemsContainer) {
        return;
    }
    // At least one column, because the slot is divided by this number below and an itemsPerRow of
    // 0 would divide by zero.
    const int perRow = std::max(1, itemsPerRow);
    for (const TemplateRef& entry : catalogue->InventoryCategories[static_cast<size_t>(index)].items) {
        const InventoryObject* item = entry.GetComponent<InventoryObject>();
        // The item's own category is checked as well as the tab's, since an entry carries its
        // category itself.
        if (item == nullptr || !Allowed(item->category)) {
            continue;
        }
        // Skipped entries take no slot. Rows grow downwards, hence the negative y: with 6 per row
        // and cells of 150, slot 7 is column 1 of row 1, at (150, -150).
        const int slot = static_cast<int>(items.size());
        const Vector2 position{itemCellSize.x * static_cast<float>(slot % perRow),
                               -itemCellSize.y * static_cast<float>(slot / perRow)};
        const Ref<GameObject> button = AddButton(*itemButtonTemplate, *itemsContainer, position);
        if (const auto* face = button->GetComponent<InventaryItemButton>()) {
            face->Set(item->icon(), item->Name(), ForSale(item->GetGameObject()));
        }
        if (auto* press = button->GetComponent<Button>()) {
            // The listener holds a Ref and tests it when the tap comes, so the object is not used
            // if the reference is empty by then. The cast only serves to make the Ref; OnItemClick
            // takes the object as const again.
            const Ref<InventoryObject> chosen(const_cast<InventoryObject*>(item));
            clicks.push_back(press->onClick.AddListener([this, chosen] {
                if (chosen) {
                    OnItemClick(*chosen);
                }
            }));
        }
        items.push_back(button);
    }
}

void InventaryWidget::Show() {
    if (!window) {
        return;
    }
    const bool open = !window->ActiveSelf();
    // Only opening is refused in a team fight; a window that is already open can still be closed.
    if (open && InTeamFight()) {
        return;
    }
    window->SetActive(open);
}

void InventaryWidget::CloseWidget() {
    if (window) {
        window->SetActive(false);
    }
}

void InventaryWidget::ShawInventoryCallBtn(bool show) {
    if (mainCallBtn) {
        mainCallBtn->GetGameObject().SetActive(show);
    }
}

// Hiding closes the window too, but showing brings back only the call button and never opens the
// window.
void InventaryWidget::ShawAllInventoryWidgetUI(bool show) {
    ShawInventoryCallBtn(show);
    if (!show) {
        CloseWidget();
    }
}

void InventaryWidget::OnItemClick(const InventoryObject& item) {
    // A tap on a locked object ends here, before the loading lock is raised, and the window stays
    // open.
    if (ForSale(item.GetGameObject())) {
        return;
    }
    PlayerInventaryManager* manager = PlayerInventaryManager::Local();
    if (manager == nullptr) {
        return;
    }
    manager->CreateItem(item);
    if (loadingLockPanel) {
        loadingLockPanel->SetActive(true);
    }
    const bool pet = item.category == InventoryCategoryType::Pets;
    // Cancels the unlock of an earlier creation, which would otherwise lift the new lock too soon:
    // with creations at 0 s and 0.5 s, the lock would go at 0.9 s instead of 1.4 s.
    CancelInvoke("unlock");
    Invoke(
        "unlock", [this] { HideLoadingLock(); }, pet ? PetsLockSeconds : LockSeconds);
    // The new object stands in front of the player, who wants to see it.
    CloseWidget();
}

void InventaryWidget::HideLoadingLock() {
    if (loadingLockPanel) {
        loadingLockPanel->SetActive(false);
    }
}

} // namespace ruckus

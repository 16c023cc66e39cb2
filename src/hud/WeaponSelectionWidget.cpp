/*
 * Draws the local player's held weapon and a list to pick another from. OnEnable closes the list
 * and starts the ListGuns routine, which waits for a loadout, subscribes to its weapon switches,
 * builds the buttons and shows the held weapon. Outside ZombieApocalypse a menu change restarts
 * that routine, while an ammunition change rewrites just the count. A press on a button sends the
 * weapon's list index to the player, and the display follows through the switch notification.
 * Buttons and their click subscriptions are made and cleared together.
 */
#include "hud/WeaponSelectionWidget.h"

#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "hud/HudCounter.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/GunInfo.h"
#include "weapons/PlayerWeaponManager.h"

#include <algorithm>

namespace ruckus {

namespace {

struct WeaponSelectionWidgetStatics {
    Ref<WeaponSelectionWidget> instance;
};

const ComponentType<WeaponSelectionWidget> type{
    "WeaponSelectionWidget",
    {Field("ammoCountLabel", &WeaponSelectionWidget::ammoCountLabel),
     Field("weaponIcon", &WeaponSelectionWidget::weaponIcon),
     Field("weaponTitle", &WeaponSelectionWidget::weaponTitle),
     Field("scroll", &WeaponSelectionWidget::scroll),
     Field("scollContent", &WeaponSelectionWidget::scollContent),
     Field("weaponSelectionButtonPrefab", &WeaponSelectionWidget::weaponSelectionButtonPrefab),
     Field("heldButtonColor", &WeaponSelectionWidget::heldButtonColor),
     Field("buttonColor", &WeaponSelectionWidget::buttonColor)},
    {Method("OnClickMe", &WeaponSelectionWidget::OnClickMe),
     Method("CloseWidget", &WeaponSelectionWidget::CloseWidget)}};

bool ZombieApocalypse() {
    return MultiplayerController::gameType() == GameMode::ZombieApocalypse;
}

/// The weapon's name as the catalogue titles it, else its id.
std::string TitleOf(BaseWeaponScript& weapon) {
    // Both a missing catalogue entry and an entry with a blank title fall back to the id.
    const GunInfo* info = weapon.gunInfo();
    return info != nullptr && !info->gunTitle.empty() ? info->gunTitle : weapon.gunId();
}

std::string IconOf(const BaseWeaponScript& weapon) {
    const ShopItem* item = weapon.myShopItem();
    return item != nullptr ? item->icon : std::string();
}

// Gives null when either the child or its component is missing, so a button template may lack a
// title or an icon.
template <class T>
T* ChildComponent(const GameObject& object, std::string_view path) {
    const Transform* child = object.GetTransform().Find(path);
    return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
}

} // namespace

WeaponSelectionWidget* WeaponSelectionWidget::instance() {
    return EngineLocal<WeaponSelectionWidgetStatics>().instance.Get();
}

void WeaponSelectionWidget::Awake() {
    EngineLocal<WeaponSelectionWidgetStatics>().instance = Ref<WeaponSelectionWidget>(this);
    notifications.push_back(BaseWeaponScript::LocalAmmoChanged().Add([this](const BaseWeaponScript& weapon) {
        const CharacterMotor* player = GameController::LocalPlayer();
        // The event brings the weapon whose ammunition changed; one that the local player does not
        // own must not overwrite the count.
        if (ammoCountLabel && player != nullptr && weapon.Owner() == player) {
            HudCounter::ShowAmmo(*ammoCountLabel, weapon);
        }
    }));
    notifications.push_back(PlayerWeaponManager::LocalMenuChanged().Add(
        [this](const PlayerWeaponManager&) { UpdateGunsList(); }));
}

void WeaponSelectionWidget::OnDestroy() {
    notifications.clear();
    clicks.clear();
    weaponSwitched.Reset();
    auto& statics = EngineLocal<WeaponSelectionWidgetStatics>();
    // A newer widget may have registered itself before this one is destroyed; its registration has
    // to stay.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void WeaponSelectionWidget::OnEnable() {
    // In ZombieApocalypse the starting weapon is the only one: the widget shows it, and there
    // is nothing to choose.
    if (Button* own = GetComponent<Button>()) {
        own->interactable = !ZombieApocalypse();
    }
    CloseWidget();
    // Runs in ZombieApocalypse too, unlike UpdateGunsList, because the same routine also
    // subscribes to weapon switches and shows the held weapon.
    RestartListing();
}

void WeaponSelectionWidget::UpdateGunsList() {
    if (!ZombieApocalypse()) {
        RestartListing();
    }
}

void WeaponSelectionWidget::RestartListing() {
    // An earlier listing may still be waiting for the loadout. Left running, it would resume
    // beside the new one and both would add buttons to btns.
    StopRoutine(listing);
    listing = StartRoutine(ListGuns());
}

Routine WeaponSelectionWidget::ListGuns() {
    ClearButtons();
    // The local player, or its weapon manager, may not exist yet when the widget is enabled. The
    // reference taken on the next line relies on this wait.
    co_await WaitUntil{[] { return LocalLoadout() != nullptr; }};
    PlayerWeaponManager& loadout = *LocalLoadout();
    // Assigning replaces the subscription from the previous listing, which may belong to another
    // loadout.
    weaponSwitched = loadout.WeaponSwitched.Add([this] { ShowHeldWeapon(); });
    if (!ZombieApocalypse()) {
        MakeButtons(loadout);
    }
    // Comes after the buttons are made, since it also colours them.
    ShowHeldWeapon();
}

void WeaponSelectionWidget::MakeButtons(const PlayerWeaponManager& loadout) {
    const std::vector<BaseWeaponScript*> guns = loadout.AllPlayerGuns();
    for (int index = 0; index < static_cast<int>(guns.size()); ++index) {
        BaseWeaponScript* weapon = guns[index];
        // A null entry gets no button but still uses up its index: with guns {A, null, B}, B's
        // button selects 2.
        GameObject* button = weapon != nullptr ? MakeButton(*weapon, index) : nullptr;
        if (button == nullptr) {
            continue;
        }
        // A weapon the menu does not offer keeps its place in the list, so the others keep
        // their indices, but cannot be seen or pressed.
        if (!loadout.IsWeaponShownInSelectionMenu(weapon)) {
            // MakeButton returns only objects that carry a Button, so the component is used here
            // without a check.
            button->GetComponent<Button>()->interactable = false;
            button->SetActive(false);
        }
    }
    // Placed once the unoffered buttons are inactive, because the layout counts active ones only.
    PlaceButtons();
}

GameObject* WeaponSelectionWidget::MakeButton(BaseWeaponScript& weapon, int index) {
    const GameObject* prefab = weaponSelectionButtonPrefab.Get();
    if (prefab == nullptr || !scollContent) {
        Log::Error("hud", "'{}' has no weapon button template or no list to put the buttons in", Name());
        return nullptr;
    }
    GameObject& made = Object::Instantiate(*prefab, &scollContent->GetTransform(), false);
    made.GetTransform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    // ShowHeldWeapon finds the held weapon's button by comparing this name with the weapon's id.
    made.SetName(weapon.gunId());
    Button* button = made.GetComponent<Button>();
    if (button == nullptr) {
        Log::Error("hud", "the weapon button template '{}' has no button",
                   weaponSelectionButtonPrefab.Name());
        // The copy is already in the list at this point, so it is removed rather than left as an
        // entry that cannot be pressed.
        Object::Destroy(made);
        return nullptr;
    }
    if (Text* title = ChildComponent<Text>(made, "Title")) {
        title->text = TitleOf(weapon);
    }
    if (Image* icon = ChildComponent<Image>(made, "Icon")) {
        icon->sprite = IconOf(weapon);
    }
    // The index is captured by value and must stay the weapon's position in AllPlayerGuns; a
    // change to the loadout's list therefore calls for new buttons.
    clicks.push_back(button->onClick.AddListener([this, index] { ChooseWeapon(index); }));
    btns.emplace_back(made);
    return &made;
}

void WeaponSelectionWidget::PlaceButtons() const {
    if (!scroll) {
        return;
    }
    // Counts the buttons placed so far, not positions in btns, so hidden buttons leave no gaps in
    // the grid.
    int shown = 0;
    Vector2 buttonSize;
    for (const Ref<GameObject>& button : btns) {
        if (!button || !button->ActiveSelf()) {
            continue;
        }
        auto* rect = button->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // Columns fill from the right edge, top to bottom, and grow to the left.
        const int column = shown / ButtonsPerColumn;
        // With five to a column, the seventh visible button has shown = 6 and lands in column 1,
        // row 1.
        const int row = shown % ButtonsPerColumn;
        buttonSize = rect->sizeDelta;
        // Offsets are negative because the grid runs left and down from the top right corner. For
        // a 100 by 40 button in column 1, row 1 they are -(8 + 108) = -116 and -(8 + 48) = -56.
        rect->anchoredPosition = {-(Gap + column * (buttonSize.x + Gap)),
                                  -(Gap + row * (buttonSize.y + Gap))};
        ++shown;
    }
    auto* list = scroll->GetComponent<RectTransform>();
    if (list == nullptr) {
        return;
    }
    // Rounds up to whole columns: 7 buttons give (7 + 4) / 5 = 2. An empty list still takes one
    // column.
    const int columns = std::max(1, (shown + ButtonsPerColumn - 1) / ButtonsPerColumn);
    // The first column is the tallest, so the height needs no more than ButtonsPerColumn rows; 7
    // buttons give 5 and none gives 1.
    const int rows = std::clamp(shown, 1, ButtonsPerColumn);
    // The size of the last placed button stands for all of them. Seven buttons of 100 by 40 make
    // the list 8 + 2 * 108 = 224 wide and 52 + 5 * 48 + 8 = 300 high.
    list->sizeDelta = {Gap + columns * (buttonSize.x + Gap),
                       HeaderHeight + rows * (buttonSize.y + Gap) + Gap};
}

void WeaponSelectionWidget::ClearButtons() {
    // The listeners go before the buttons they listen to.
    clicks.clear();
    for (const Ref<GameObject>& button : btns) {
        if (button) {
            Object::Destroy(*button);
        }
    }
    btns.clear();
}

void WeaponSelectionWidget::ChooseWeapon(int index) {
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        // Title, icon and button colours are not touched here; they change when the loadout
        // reports the switch.
        player->SelectWeapon(index);
    }
    CloseWidget();
}

void WeaponSelectionWidget::ShowHeldWeapon() {
    const PlayerWeaponManager* loadout = LocalLoadout();
    BaseWeaponScript* held = loadout != nullptr ? loadout->CurrentWeapon.Get() : nullptr;
    // With no weapon in hand the last shown icon, title and count stay as they are.
    if (held == nullptr) {
        return;
    }
    SetWeaponIcon(IconOf(*held));
    if (weaponTitle) {
        weaponTitle->text = TitleOf(*held);
    }
    if (ammoCountLabel) {
        HudCounter::ShowAmmo(*ammoCountLabel, *held);
    }
    const std::string heldId = held->gunId();
    for (const Ref<GameObject>& button : btns) {
        if (Image* background = button ? button->GetComponent<Image>() : nullptr) {
            background->color = button->Name() == heldId ? heldButtonColor : buttonColor;
        }
    }
}

void WeaponSelectionWidget::SetAmmoCount(int count) {
    if (ammoCountLabel) {
        ammoCountLabel->text = HudCounter::Format(count);
    }
}

void WeaponSelectionWidget::SetWeaponIcon(const std::string& icon) {
    if (weaponIcon) {
        weaponIcon->sprite = icon;
    }
}

void WeaponSelectionWidget::OnClickMe() {
    // Checked here as well, since OnEnable can switch off the press only where the widget's object
    // has a Button.
    if (ZombieApocalypse()) {
        return;
    }
    if (IsListOpen()) {
        CloseWidget();
        return;
    }
    if (scroll) {
        scroll->SetActive(true);
    }
    ShowClosed(false);
}

void WeaponSelectionWidget::CloseWidget() {
    if (scroll) {
        scroll->SetActive(false);
    }
    ShowClosed(true);
}

bool WeaponSelectionWidget::IsListOpen() const {
    return scroll && scroll->ActiveSelf();
}

void WeaponSelectionWidget::ShowClosed(bool closed) const {
    // The open list lies over the widget, which shows only while it is closed.
    if (Image* own = GetComponent<Image>()) {
        own->SetEnabled(closed);
    }
    // The texts are switched off as components and their objects stay active, while the icon below
    // goes with its whole object.
    for (const Ref<Text>& label : {ammoCountLabel, weaponTitle}) {
        if (label) {
            label->SetEnabled(closed);
        }
    }
    if (weaponIcon) {
        weaponIcon->GetGameObject().SetActive(closed);
    }
}

// Looked up afresh on each call and null while there is no local player, so callers must check the
// result or wait for it.
PlayerWeaponManager* WeaponSelectionWidget::LocalLoadout() {
    const CharacterMotor* player = GameController::LocalPlayer();
    return player != nullptr ? player->GetComponent<PlayerWeaponManager>() : nullptr;
}

} // namespace ruckus

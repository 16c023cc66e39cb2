#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"
#include "platform/math/Color.h"

#include <string>
#include <vector>

namespace ruckus {

class BaseWeaponScript;
class Button;
class Image;
class PlayerWeaponManager;
class RectTransform;
class Text;

/// The weapon in the local player's hand, with its icon, title and ammunition; a tap opens the
/// list of the weapons the loadout offers, and a tap on one of them takes it in hand. The list
/// is a grid of buttons below the widget's corner, a column of at most ButtonsPerColumn buttons
/// growing to the left. A view of the local character's loadout: it follows its notifications.
class WeaponSelectionWidget : public ComponentBase<WeaponSelectionWidget> {
public:
    /// The widget of the current scene, or none.
    static WeaponSelectionWidget* instance();

    static constexpr int ButtonsPerColumn = 5;
    /// Space between the buttons and around them, and the list's header, in canvas units.
    static constexpr float Gap = 8.0f;
    static constexpr float HeaderHeight = 52.0f;

    Ref<Text> ammoCountLabel;
    Ref<Image> weaponIcon;
    /// The held weapon's title beside its icon.
    Ref<Text> weaponTitle;
    /// The opened list.
    Ref<GameObject> scroll;
    /// Where the list's buttons go; its top right corner is the first button's.
    Ref<RectTransform> scollContent;
    /// A button with an "Icon" image and a "Title" label.
    TemplateRef weaponSelectionButtonPrefab;
    /// The buttons made for the loadout's weapons, one per weapon in list order, the ones the
    /// menu does not offer hidden.
    std::vector<Ref<GameObject>> btns;
    /// The colours of a weapon's button: the one in hand, and the others.
    Color heldButtonColor{0.9f, 0.49f, 0.13f, 0.93f};
    Color buttonColor{0.2f, 0.29f, 0.37f, 0.93f};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetAmmoCount(int count);
    void SetWeaponIcon(const std::string& icon);
    /// Builds the list again (a weapon was picked up); not in ZombieApocalypse.
    void UpdateGunsList();
    /// The widget's button: opens the list (not in ZombieApocalypse), or closes it.
    void OnClickMe();
    void CloseWidget();
    bool IsListOpen() const;

private:
    void RestartListing();
    Routine ListGuns();
    void MakeButtons(const PlayerWeaponManager& loadout);
    void ClearButtons();
    GameObject* MakeButton(BaseWeaponScript& weapon, int index);
    void PlaceButtons() const;
    void ChooseWeapon(int index);
    /// Shows the weapon in the local player's hand and marks its button.
    void ShowHeldWeapon();
    void ShowClosed(bool closed) const;
    static PlayerWeaponManager* LocalLoadout();

    RoutineHandle listing;
    std::vector<Subscription> clicks;
    Subscription weaponSwitched;
    std::vector<Subscription> notifications;
};

} // namespace ruckus

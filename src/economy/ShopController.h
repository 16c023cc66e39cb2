#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "shared/GameEnums.h"

#include <vector>

namespace ruckus {

class GameObject;
class GunPropsWidget;
class RectTransform;
class ShopItem;
class ShopItemButton;
class Text;

/// The shop of the menu scene: a list of the open category's items, the turntable where the
/// clicked item is shown (the character wearing it or holding it, or a vehicle, pet or bodyguard
/// on its own stand), and the buy and apply buttons. The same character stands behind the main
/// menu, dressed as the profile says.
class ShopController : public ComponentBase<ShopController> {
public:
    /// Degrees a second the turntables turn while the shop is open.
    static constexpr float TurntableSpeed = 30.0f;
    /// Seconds the camera takes to reach a category's anchor.
    static constexpr float CameraMoveSeconds = 0.4f;

    /// The shop of the menu scene, or none.
    static ShopController* instance();

    ProductMode productMode = ProductMode::WeaponsCat1;

    /// The list: its content rectangle and the button template copied into it per item.
    Ref<RectTransform> scrollViewContent;
    TemplateRef ShopItemButtonPrefab;
    /// The list is a grid: buttons a row, and the step from one button to the next (list units).
    int buttonsPerRow = 2;
    Vector2 buttonStep{120.0f, 120.0f};
    std::vector<Ref<ShopItemButton>> shopItemButtons;
    std::vector<Ref<ShopItem>> tempList;

    /// The character on the turntable; none until CreateMenuPlayer.
    Ref<GameObject> playerShopPreview;
    /// Where the turntable character stands, and turns.
    Ref<Transform> menuPlayerPivot;
    Ref<Transform> shopCarPivot;
    Ref<Transform> shopBogyguardPivot;
    Ref<Transform> shopPetPivot;
    /// The vehicle, pet or horse on display, and the bodyguard on display.
    Ref<GameObject> shopCarHolder;
    Ref<GameObject> guardHolder;
    /// The wide stage under the vehicle stand, shown while a vehicle-like category is open.
    Ref<GameObject> carsCamera;

    Ref<Transform> mainCamPosForGeneralMode;
    Ref<Transform> mainCamPosForVehicleMode;
    Ref<Transform> mainCamPosForGuardMode;

    Ref<GameObject> BuyButton;
    Ref<GameObject> ApplyButton;
    Ref<Text> ApplyBtnLabel;
    Ref<Text> PriceLabel;
    /// Holds the price label; shown for items not owned yet.
    Ref<GameObject> priceTag;
    Ref<Text> BalanceLabel;
    /// Says what the selected item is and whether it is owned.
    Ref<Text> itemTitleLabel;
    Ref<GameObject> NotEnoughMoneyPanel;
    Ref<GunPropsWidget> gunPropsWidget;

    Ref<ShopItem> lastSelectedShopItem;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Puts the selected character on the turntable, once; a second call keeps the one there.
    void CreateMenuPlayer();
    /// The shop screen was shown: the open category's list and the character dressed from the profile.
    void OnShow();
    /// The shop screen was hidden: the stands are cleared and the character shows as the profile says.
    void OnLeaveShop();
    /// A category tab.
    void OnBtnChangeMode(ProductMode mode);
    void OnShopItemButtonClick(ShopItem& item);
    void OmBuyBtnClick();
    void OmApplyBtnClick();
    void OnHide();
    /// The OK button of the not-enough-money panel.
    void OnNotEnoughMoneyOkClick();

    /// The items a category lists, in the catalogue's order.
    std::vector<ShopItem*> ItemsOf(ProductMode mode) const;
    /// True while the shop screen is shown.
    bool IsOpen() const { return open; }

private:
    // The list and the buttons (ShopController.cpp).
    void UpdateScrollViewContent();
    void ClearList();
    void AddButton(ShopItem& item, int slot);
    void ShowBuyOrApply(const ShopItem& item);
    void ShowBalance(int balance) const;
    void ApplyBought(const ShopItem& item);
    static bool IsVehicleLike(ProductMode mode);
    void ShowHeldGun() const;

    // The turntable character (ShopControllerPreview.cpp).
    static GameObject* SelectedCharacterTemplate();
    void PlaceCharacter(GameObject& original, bool dress);
    void ReplaceMenuPlayer(GameObject& original);
    /// Leaves the character a display: nothing of it moves, plays or listens to the controls.
    static void MakeStill(GameObject& character);
    /// Wears the stored hat, eyes, smile and shoes, and holds the gun stored for it.
    void ApplyLastBoughtParams() const;
    void Preview(ShopItem& item);
    void MoveCamera() const;

    // The stands (ShopControllerStands.cpp).
    void ShowOnStand(const ShopItem& item, Ref<GameObject>& holder, Transform* pivot, GameObject* original);
    /// Leaves a displayed copy a still model: its driving, thinking and networking switched off.
    static void MakeDisplay(GameObject& display);
    void RemoveVehicleDisplay();
    void RemoveGuardDisplay();
    void TurnStands(float degrees) const;

    bool open = false;
    mutable TweenHandle cameraMove;
    Subscription balanceChanged;
    std::vector<Subscription> buttonClicks;
};

} // namespace ruckus

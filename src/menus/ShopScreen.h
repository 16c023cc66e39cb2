#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "shared/GameEnums.h"

namespace ruckus {

class ShopController;

/// The shop's screen of the menu scene: opening it opens the shop (ShopController), leaving it
/// leaves the shop, and its free-coins button leads to the free-coins screen. Its category tabs
/// and buy and apply buttons are the shop's.
class ShopScreen : public ComponentBase<ShopScreen, BaseScreen> {
public:
    Ref<Transform> CameraPosForThisScreen;
    Ref<Transform> playerPosForThisScreen;
    /// The category tabs, each named "Tab" and its category; the open one is marked.
    Ref<Transform> tabsContainer;
    Color openTabColor = Color(1.0f, 0.72f, 0.01f);
    Color tabColor = Color::White;

    void Start() override;
    void OnShow() override;
    void OnHide() override;
    void OnFreeCoinsBtn();
    // The shop's own buttons on this screen, passed to the shop of the scene.
    void OnBtnChangeMode(ProductMode mode);
    void OmBuyBtnClick();
    void OmApplyBtnClick();
    void OnNotEnoughMoneyOkClick();

private:
    void PlaceCamera() const;
    void MarkOpenTab() const;
    /// Presses a button of the scene's shop, when there is one.
    static void ToShop(void (ShopController::*button)());
};

} // namespace ruckus

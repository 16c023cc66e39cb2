#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

namespace ruckus {

/// The shop's screen of the menu scene: opening it opens the shop (ShopController), leaving it
/// leaves the shop, and its free-coins button leads to the free-coins screen. Its category tabs
/// and buy and apply buttons are the shop's.
class ShopScreen : public ComponentBase<ShopScreen, BaseScreen> {
public:
    Ref<Transform> CameraPosForThisScreen;
    Ref<Transform> playerPosForThisScreen;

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
};

} // namespace ruckus

/*
 * Joins the shop's screen to the ShopController of the scene. Showing the screen moves the main
 * camera to the shop's viewpoint, opens the shop and colours the tabs; hiding it tells the shop
 * that the player has left. The buttons are handed on to the controller, which is looked up at
 * each press, and without one they do nothing in the shop.
 */
#include "menus/ShopScreen.h"

#include "economy/ShopController.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "shared/EnumNames.h"

namespace ruckus {

namespace {

const ComponentType<ShopScreen> type{
    "ShopScreen",
    {Field("CameraPosForThisScreen", &ShopScreen::CameraPosForThisScreen),
     Field("playerPosForThisScreen", &ShopScreen::playerPosForThisScreen),
     Field("tabsContainer", &ShopScreen::tabsContainer), Field("openTabColor", &ShopScreen::openTabColor),
     Field("tabColor", &ShopScreen::tabColor)},
    {Method("OnFreeCoinsBtn", &ShopScreen::OnFreeCoinsBtn),
     Method("OnBtnChangeMode", &ShopScreen::OnBtnChangeMode),
     Method("OmBuyBtnClick", &ShopScreen::OmBuyBtnClick),
     Method("OmApplyBtnClick", &ShopScreen::OmApplyBtnClick),
     Method("OnNotEnoughMoneyOkClick", &ShopScreen::OnNotEnoughMoneyOkClick)}};

} // namespace

void ShopScreen::Start() {
    // Covers a screen that is already active when it starts; for the others OnShow places the
    // camera.
    if (isActive) {
        PlaceCamera();
    }
}

void ShopScreen::PlaceCamera() const {
    Camera* camera = Camera::Main();
    if (camera == nullptr || !CameraPosForThisScreen) {
        return;
    }
    Transform& transform = camera->GetTransform();
    // Detached first, so that a former parent that moves later does not carry the camera away from
    // the viewpoint.
    transform.SetParent(nullptr);
    transform.SetPosition(CameraPosForThisScreen->Position());
    transform.SetRotation(CameraPosForThisScreen->Rotation());
}

void ShopScreen::OnShow() {
    BaseScreen::OnShow();
    PlaceCamera();
    if (ShopController* shop = ShopController::instance()) {
        shop->OnShow();
    }
    // Comes after the shop's own OnShow because it reads the shop's productMode, which must be
    // settled by then.
    MarkOpenTab();
}

void ShopScreen::MarkOpenTab() const {
    const ShopController* shop = ShopController::instance();
    if (shop == nullptr || !tabsContainer) {
        return;
    }
    // Tabs are matched by object name, "Tab" followed by the category's enum name. Renaming a tab
    // object or an enum value without the other leaves that tab in the plain colour.
    const std::string open = "Tab" + EnumName(shop->productMode);
    for (int i = 0; i < tabsContainer->ChildCount(); ++i) {
        GameObject& tab = tabsContainer->GetChild(i)->GetGameObject();
        if (auto* image = tab.GetComponent<Image>()) {
            image->color = tab.Name() == open ? openTabColor : tabColor;
        }
    }
}

void ShopScreen::OnHide() {
    BaseScreen::OnHide();
    if (ShopController* shop = ShopController::instance()) {
        shop->OnLeaveShop();
    }
}

void ShopScreen::OnFreeCoinsBtn() {
    ScreenManager* screens = ScreenManager::instance();
    if (screens == nullptr || !screens->freeMoneyScreen) {
        Log::Warning("menus", "the screen manager has no free-coins screen");
        return;
    }
    // ShowScreen records the screen being left, so going back from free coins returns to the shop.
    screens->ShowScreen(*screens->freeMoneyScreen);
}

void ShopScreen::OnBtnChangeMode(ProductMode mode) {
    if (ShopController* shop = ShopController::instance()) {
        shop->OnBtnChangeMode(mode);
    }
    // Reads the mode back from the shop instead of using the argument, so the marked tab shows
    // what the shop really has open.
    MarkOpenTab();
}

// Takes a pointer to a ShopController method, so the three plain buttons below share one lookup
// and one null test.
void ShopScreen::ToShop(void (ShopController::*button)()) {
    if (ShopController* shop = ShopController::instance()) {
        (shop->*button)();
    }
}

void ShopScreen::OmBuyBtnClick() {
    ToShop(&ShopController::OmBuyBtnClick);
}

void ShopScreen::OmApplyBtnClick() {
    ToShop(&ShopController::OmApplyBtnClick);
}

void ShopScreen::OnNotEnoughMoneyOkClick() {
    ToShop(&ShopController::OnNotEnoughMoneyOkClick);
}

} // namespace ruckus

#include "menus/ShopScreen.h"

#include "economy/ShopController.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace ruckus {

namespace {

const ComponentType<ShopScreen> type{
    "ShopScreen",
    {Field("CameraPosForThisScreen", &ShopScreen::CameraPosForThisScreen),
     Field("playerPosForThisScreen", &ShopScreen::playerPosForThisScreen)},
    {Method("OnFreeCoinsBtn", &ShopScreen::OnFreeCoinsBtn),
     Method("OnBtnChangeMode", &ShopScreen::OnBtnChangeMode),
     Method("OmBuyBtnClick", &ShopScreen::OmBuyBtnClick),
     Method("OmApplyBtnClick", &ShopScreen::OmApplyBtnClick),
     Method("OnNotEnoughMoneyOkClick", &ShopScreen::OnNotEnoughMoneyOkClick)}};

} // namespace

void ShopScreen::Start() {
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
    screens->ShowScreen(*screens->freeMoneyScreen);
}

void ShopScreen::OnBtnChangeMode(ProductMode mode) {
    if (ShopController* shop = ShopController::instance()) {
        shop->OnBtnChangeMode(mode);
    }
}

void ShopScreen::OmBuyBtnClick() {
    if (ShopController* shop = ShopController::instance()) {
        shop->OmBuyBtnClick();
    }
}

void ShopScreen::OmApplyBtnClick() {
    if (ShopController* shop = ShopController::instance()) {
        shop->OmApplyBtnClick();
    }
}

void ShopScreen::OnNotEnoughMoneyOkClick() {
    if (ShopController* shop = ShopController::instance()) {
        shop->OnNotEnoughMoneyOkClick();
    }
}

} // namespace ruckus

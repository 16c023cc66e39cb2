/*
 * Gives menu screens their default way to show, hide and go back. The back button passes through
 * MoveToPreviousScreen to the screen manager, while Show and Hide switch the object and then call
 * the OnShow and OnHide hooks.
 */
#include "menus/BaseScreen.h"

#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ruckus {

namespace {

const ComponentType<BaseScreen> type{"BaseScreen",
                                     {},
                                     {Method("OnBackButtonClick", &BaseScreen::OnBackButtonClick),
                                      Method("MoveToPreviousScreen", &BaseScreen::MoveToPreviousScreen)}};

} // namespace

void BaseScreen::MoveToPreviousScreen() {
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->HideScreen(*this);
    }
}

void BaseScreen::OnBackButtonClick() {
    MoveToPreviousScreen();
}

// The base hooks maintain isActive, so an override has to call them or set the flag itself.
void BaseScreen::OnShow() {
    isActive = true;
}

void BaseScreen::OnHide() {
    isActive = false;
}

void BaseScreen::Show() {
    GetGameObject().SetActive(true);
    // Screens are laid out side by side in the scene for editing; the shown one sits on the canvas.
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        rect->anchoredPosition = {};
    }
    OnShow();
}

void BaseScreen::Hide() {
    GetGameObject().SetActive(false);
    // The object is already inactive when this hook runs, so an override must not count on an
    // active one.
    OnHide();
}

} // namespace ruckus

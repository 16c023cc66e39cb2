/*
 * Turns each press of Escape into a single step back. OnBackKey tries its steps in a fixed order
 * and returns after the first that applies, so quitting is the last resort.
 */
#include "menus/QuitOnEscapeOrBack.h"

#include "menus/BaseScreen.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"

namespace ruckus {

namespace {

const ComponentType<QuitOnEscapeOrBack> type{"QuitOnEscapeOrBack",
                                             {Field("closeFirst", &QuitOnEscapeOrBack::closeFirst)}};

} // namespace

void QuitOnEscapeOrBack::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        OnBackKey();
    }
}

void QuitOnEscapeOrBack::OnBackKey() {
    for (const Ref<GameObject>& panel : closeFirst) {
        // A panel under a hidden parent does not use up the press. With two panels open, the one
        // listed first closes and the other needs a second press.
        if (panel && panel->ActiveInHierarchy()) {
            panel->SetActive(false);
            return;
        }
    }
    ScreenManager* screens = ScreenManager::instance();
    if (screens != nullptr && screens->loadingIndicator && screens->loadingIndicator->ActiveInHierarchy()) {
        screens->OnCancelLoadingClick();
        return;
    }
    BaseScreen* current = screens != nullptr ? screens->currentScreen.Get() : nullptr;
    // Without a screen manager or a current screen there is nothing to go back from, and the press
    // quits the game.
    if (current != nullptr && !screens->IsINMainMenu()) {
        current->OnBackButtonClick();
        return;
    }
    Log::Info("menus", "back key on the main menu: quitting");
    Application::Quit();
}

} // namespace ruckus

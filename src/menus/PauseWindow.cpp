/*
 * Lets the player resume the match, leave it or open the save panel, and makes the current window
 * reachable through instance(). Awake registers the window in engine-local state and OnDestroy
 * withdraws it, so instance() is null until a window has woken.
 */
#include "menus/PauseWindow.h"

#include "match/GameController.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace ruckus {

namespace {

struct PauseWindowStatics {
    Ref<PauseWindow> instance;
};

PauseWindowStatics& Statics() {
    return EngineLocal<PauseWindowStatics>();
}

const ComponentType<PauseWindow> type{"PauseWindow",
                                      {Field("saveGamePanel", &PauseWindow::saveGamePanel)},
                                      {Method("OnLoadMenu", &PauseWindow::OnLoadMenu),
                                       Method("OnResume", &PauseWindow::OnResume),
                                       Method("ShowSaveGamePanel", &PauseWindow::ShowSaveGamePanel)}};

} // namespace

PauseWindow* PauseWindow::instance() {
    return Statics().instance.Get();
}

void PauseWindow::Awake() {
    Statics().instance = Ref<PauseWindow>(this);
}

void PauseWindow::OnDestroy() {
    // Another window may have registered since; its entry must survive the destruction of this
    // one.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void PauseWindow::OnLoadMenu() {
    if (GameController* controller = GameController::instance()) {
        controller->GoToMainMenu();
        // The controller handles the whole departure, so the direct scene load below is left to
        // scenes that have none.
        return;
    }
    // A scene without a match controller has no character or room to leave first.
    SceneManager::LoadScene("MainMenu");
}

void PauseWindow::OnResume() {
    GetGameObject().SetActive(false);
}

void PauseWindow::ShowSaveGamePanel(bool show) {
    ShowPanel(saveGamePanel, show);
}

} // namespace ruckus

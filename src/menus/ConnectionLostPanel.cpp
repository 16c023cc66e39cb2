/*
 * Opens a panel with the failure reason when the room connection is lost, and leads back to the
 * menu at a button press. Awake subscribes on the MultiplayerController instance, so that instance
 * must exist by then; without it this panel hears of no loss.
 */
#include "menus/ConnectionLostPanel.h"

#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<ConnectionLostPanel> type{
    "ConnectionLostPanel",
    {Field("panel", &ConnectionLostPanel::panel), Field("reasonLbl", &ConnectionLostPanel::reasonLbl)},
    {Method("OnMenuBtnClick", &ConnectionLostPanel::OnMenuBtnClick)}};

} // namespace

void ConnectionLostPanel::Awake() {
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        connectionLost = rooms->ConnectionLost.Add([this] { OnConnectionLost(); });
    }
}

void ConnectionLostPanel::OnConnectionLost() {
    if (reasonLbl) {
        const MultiplayerController* rooms = MultiplayerController::instance();
        // Shows the reason literally, so a '<' in it is not read as markup.
        reasonLbl->richText = false;
        reasonLbl->text = rooms != nullptr ? rooms->failureReason : std::string();
    }
    if (panel) {
        panel->SetActive(true);
    }
}

void ConnectionLostPanel::OnMenuBtnClick() {
    // An existing match controller handles the return itself; loading the scene directly is the
    // fallback when there is none.
    if (GameController* controller = GameController::instance()) {
        controller->GoToMainMenu();
    } else {
        SceneManager::LoadScene("MainMenu");
    }
}

} // namespace ruckus

/*
 * Lists the other players for the master client and carries a kick to the client of the kicked
 * player. A row's tap goes through OnKickBtnClick to KickPlayer, which runs on the receiving
 * clients; the one that owns the character shows the alert and, after the delay, leaves the room
 * by itself. The right to kick can move to another client during a match, so it is tested on
 * opening, on each tap and in Update. Rows and their click subscriptions are rebuilt together.
 */
#include "menus/KickOutWindow.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/ViewCall.h"
#include "menus/KickOutListRow.h"
#include "menus/ScreenParts.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace ruckus {

namespace {

const ComponentType<KickOutWindow> type{
    "KickOutWindow",
    {Field("rowsContainer", &KickOutWindow::rowsContainer), Field("window", &KickOutWindow::window),
     Field("rowPrefab", &KickOutWindow::rowPrefab), Field("kickedMeAlert", &KickOutWindow::kickedMeAlert),
     Field("openButton", &KickOutWindow::openButton), Field("rowStep", &KickOutWindow::rowStep)},
    {Method("OpenWindow", &KickOutWindow::OpenWindow), Method("CloseWindow", &KickOutWindow::CloseWindow),
     Method("CreatePlayersList", &KickOutWindow::CreatePlayersList)}};

/// Only the room's master client may kick; the receivers drop the call from anyone else.
const bool registered =
    RpcRegistry::Add("KickPlayer", &KickOutWindow::KickPlayer, RpcTarget::All, RpcSenders::MasterClient);

} // namespace

bool KickOutWindow::MayKick() {
    const RoomClient& client = Network::Client();
    return !client.IsOffline() && client.CurrentRoom() != nullptr && client.IsMasterClient();
}

void KickOutWindow::Awake() {
    playerLeft = GameController::PlayerDisconnected().Add([this](CharacterMotor&) {
        // The leaving character is still listed now; list the players again once it is gone.
        if (window && window->ActiveSelf()) {
            Invoke(
                "relist", [this] { CreatePlayersList(); }, 0.0f);
        }
    });
}

// Polling follows a change of master client without an event: the button appears for the new
// master, and a list left open on the old one closes. SetActive is called just when the state
// differs.
void KickOutWindow::Update() {
    const bool master = MayKick();
    if (openButton && openButton->ActiveSelf() != master) {
        openButton->SetActive(master);
    }
    if (!master && window && window->ActiveSelf()) {
        CloseWindow();
    }
}

void KickOutWindow::OpenWindow() {
    if (!MayKick()) {
        return;
    }
    ScreenParts::SetShown(window, true);
    CreatePlayersList();
}

void KickOutWindow::CloseWindow() {
    ScreenParts::SetShown(window, false);
}

void KickOutWindow::CreatePlayersList() {
    // The click handlers go before the rows whose buttons they listen to. When there is no match
    // controller, the old rows are still removed and the list ends empty.
    rowClicks.clear();
    for (const Ref<GameObject>& row : rows) {
        if (row) {
            ScreenParts::RemoveRow(*row);
        }
    }
    rows.clear();
    const GameController* controller = GameController::instance();
    if (controller == nullptr) {
        return;
    }
    int index = 0;
    for (const Ref<CharacterMotor>& entry : controller->Players) {
        const CharacterMotor* character = entry.Get();
        // The local character takes no number either: if it is second of three, the others are
        // numbered 1 and 2.
        if (character != nullptr && !character->IsMine()) {
            AddRow(*character, ++index);
        }
    }
}

void KickOutWindow::AddRow(const CharacterMotor& character, int index) {
    if (!rowPrefab || !rowsContainer) {
        return;
    }
    // Numbers start at 1 and offsets at 0: with a step of -64, row 1 sits at 0 and row 3 at -128.
    GameObject& row =
        ScreenParts::AddRow(*rowPrefab, *rowsContainer, {0.0f, rowStep * static_cast<float>(index - 1)});
    rows.emplace_back(row);
    if (KickOutListRow* item = row.GetComponent<KickOutListRow>()) {
        item->SetIndex(index);
        item->SetPlayerName(character.playerInfo.name);
    }
    if (Button* button = row.GetComponentInChildren<Button>()) {
        // The handler keeps the view id and not the character, which may be gone by the time the
        // button is tapped; the id then finds no view and nothing happens.
        const int viewId = character.ViewId();
        rowClicks.push_back(button->onClick.AddListener([this, viewId] { OnKickBtnClick(viewId); }));
    }
}

void KickOutWindow::OnKickBtnClick(int viewId) {
    // The role may have passed on since the row was made.
    if (!MayKick()) {
        return;
    }
    Log::Info("menus", "kick {}", viewId);
    ViewCall::Send(*this, &KickOutWindow::KickPlayer, "KickPlayer", RpcTarget::All, viewId);
}

void KickOutWindow::KickPlayer(int viewId) {
    Log::Info("menus", "kick RPC {}", viewId);
    const NetView* view = NetView::Find(viewId);
    // Clients that do not own the view stop here, the sender included. The motor test limits a
    // kick to characters, since other objects have view ids as well.
    if (view == nullptr || !view->IsMine() ||
        view->GetGameObject().GetComponent<CharacterMotor>() == nullptr) {
        return;
    }
    ScreenParts::SetShown(kickedMeAlert, true);
    // Leaving at once would take the alert away before it can be read.
    Invoke(
        "kickMe", [this] { KickMe(); }, kLeaveDelaySeconds);
}

void KickOutWindow::KickMe() {
    Log::Info("menus", "kicked by the master client: leaving the room");
    Network::Client().LeaveRoom();
}

} // namespace ruckus

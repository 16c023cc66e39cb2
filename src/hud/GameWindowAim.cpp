/*
 * Works out what the player is aiming at and turns a press of the use button into an action on it.
 * ProbeUnderAimPoint leaves its result in two fields, a door id and a view id, of which at most
 * one is set. The button's visibility and its click both read those fields, so they act on the
 * last probe and not on a fresh ray. An item selected in the player's hands needs no probe and
 * wins over both targets.
 */
#include "hud/GameWindow.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "sandbox/FunctionalDoor.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/PlayerInventaryManager.h"

namespace ruckus {

namespace {

/// The layer the use probe passes through.
constexpr int kIgnoreRaycastLayer = 2;

/// A placed sandbox object that can be used or eaten, at or above the hit object.
const InventoryObject* UsableObjectAt(const GameObject& hit) {
    const InventoryObject* object = hit.GetComponentInParent<InventoryObject>();
    return object != nullptr && (object->isUsable || object->isFood) ? object : nullptr;
}

} // namespace

// A missing MainUI counts as shown, but a missing PlayerControlsPanel forbids the probe. The
// camera test here is what lets ProbeUnderAimPoint use Camera::Main() unchecked.
bool GameWindow::CanProbe() const {
    const CharacterMotor* player = GameController::LocalPlayer();
    return player != nullptr && player->IsMine() && PlayerControlsPanel &&
           PlayerControlsPanel->ActiveInHierarchy() && (!MainUI || MainUI->ActiveInHierarchy()) &&
           Camera::Main() != nullptr;
}

void GameWindow::ProbeUnderAimPoint() {
    // Both results are cleared before any early return, so a probe that can't run or hits nothing
    // leaves no stale target.
    _functionalDoorIdUnderCrosshair.clear();
    _usableInventoryViewIdUnderCrosshair = 0;
    if (!CanProbe()) {
        return;
    }
    const RectTransform* aim = AimSprite ? AimSprite->GetComponent<RectTransform>() : nullptr;
    // Without an aim sprite the ray goes through the middle of the screen: 1920 by 1080 gives
    // (960, 540).
    const Vector2 point = aim != nullptr ? RectUtil::ScreenPosition(*aim)
                                         : Vector2{static_cast<float>(Screen::Width()) * 0.5f,
                                                   static_cast<float>(Screen::Height()) * 0.5f};
    RaycastHit hit;
    if (!Physics::Raycast(Camera::Main()->ScreenPointToRay(point), hit, functionalDoorUseRayDistance,
                          LayerMask::All().Except(kIgnoreRaycastLayer), QueryTriggers::Collide)) {
        return;
    }
    const GameObject* hitObject = hit.GetGameObject();
    // An empty id already means "no door", so a door without one is passed over and the hit is
    // tried as a usable object instead.
    if (const FunctionalDoor* door =
            hitObject != nullptr ? hitObject->GetComponentInParent<FunctionalDoor>() : nullptr;
        door != nullptr && !door->doorId.empty()) {
        _functionalDoorIdUnderCrosshair = door->doorId;
        return;
    }
    const InventoryObject* usable = hitObject != nullptr ? UsableObjectAt(*hitObject) : nullptr;
    // The view must sit on the same object as the InventoryObject, because UseObject looks for
    // both on one object when it goes back from the id.
    const NetView* view = usable != nullptr ? usable->GetComponent<NetView>() : nullptr;
    if (view != nullptr) {
        _usableInventoryViewIdUnderCrosshair = view->ViewId();
    }
}

void GameWindow::RefreshUseInteractableButton() {
    if (useInventoryItemBtn) {
        const PlayerInventaryManager* hands = PlayerInventaryManager::Local();
        useInventoryItemBtn->SetActive(!_functionalDoorIdUnderCrosshair.empty() ||
                                       _usableInventoryViewIdUnderCrosshair != 0 ||
                                       (hands != nullptr && hands->HasUsableItemSelected()));
    }
}

void GameWindow::OnUseInventoryItemButtonClick() {
    const CharacterMotor* player = GameController::LocalPlayer();
    if (player == nullptr) {
        return;
    }
    if (PlayerInventaryManager* hands = PlayerInventaryManager::Local();
        hands != nullptr && hands->HasUsableItemSelected()) {
        hands->UseSelectedItem();
    } else if (!_functionalDoorIdUnderCrosshair.empty()) {
        OnFunctionalButtonTap(_functionalDoorIdUnderCrosshair);
    } else if (_usableInventoryViewIdUnderCrosshair != 0) {
        UseObject(_usableInventoryViewIdUnderCrosshair);
    }
}

// The id is resolved again at the click, since the object may have gone after the probe; then
// nothing is sent.
void GameWindow::UseObject(int viewId) const {
    const NetView* view = NetView::Find(viewId);
    const InventoryObject* object = view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
    const CharacterMotor* player = GameController::LocalPlayer();
    if (object == nullptr || player == nullptr) {
        return;
    }
    // An object that is both food and usable is treated as food, and only that call carries the
    // player's view id.
    if (object->isFood) {
        view->Rpc("RPC_UseAsFood", RpcTarget::AllViaServer, player->ViewId());
    } else {
        view->Rpc("RPC_ApplyUseEffects", RpcTarget::All);
    }
}

void GameWindow::OnFunctionalButtonTap(const std::string& doorId) {
    if (GameController* controller = GameController::instance()) {
        controller->ToggleFunctionalDoor(doorId);
    }
}

} // namespace ruckus

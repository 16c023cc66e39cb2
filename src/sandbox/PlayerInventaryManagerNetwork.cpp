/*
 * Carries a character's pick-ups, drops and removals between clients as remote calls, and replays
 * the current hold when a player joins. The handlers check what the sender may ask for, then hand
 * over to ApplySelection and ApplyDeselection, so each client that accepts a call changes its own
 * copy of the character. currentItemObject ties the calls together: it tells a repeated selection
 * from a competing one and supplies what a joining player is sent.
 */
#include "sandbox/PlayerInventaryManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "sandbox/InventoryObject.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "sandbox";

/// The calls ride on the character's view, so each comes from the character's owner, and a
/// selection must name that character; what they select or remove is checked in the handlers.
const bool registered = RpcRegistry::Add("ItemSelectedRPC", &PlayerInventaryManager::ItemSelectedRPC,
                                         RpcTarget::All, RpcSenders::Owner) &&
                        RpcRegistry::Add("DecelectItemRPC", &PlayerInventaryManager::DecelectItemRPC,
                                         RpcTarget::All, RpcSenders::Owner) &&
                        RpcRegistry::Add("RemoveObject", &PlayerInventaryManager::RemoveObject,
                                         RpcTarget::All, RpcSenders::Owner) &&
                        RpcRegistry::Add("UpdStateOnNew", &PlayerInventaryManager::UpdStateOnNew,
                                         RpcTarget::Others, RpcSenders::Owner);

} // namespace

void PlayerInventaryManager::ItemSelectedRPC(int itemViewId, int selectorViewId, Vector3 hitPos,
                                             const RpcInfo& info) {
    // A NaN or infinite hit point stops here, before ApplySelection can use it for positions.
    if (!hitPos.IsFinite() || selectorViewId != OwnViewId()) {
        Log::Warning(Tag, "actor {} sent a selection of view {} for view {}; dropped", info.sender,
                     itemViewId, selectorViewId);
        return;
    }
    const NetView* view = NetView::Find(itemViewId);
    const InventoryObject* object = view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
    // Selecting the object this manager already holds passes, so a repeated call does no harm. If
    // one character holds view 40 and another selects it, the second character's manager finds it
    // selected but not its own, and drops the call.
    if (object != nullptr && object->isSelected() && object != currentItemObject.Get()) {
        // Somebody else holds it (or sits in it): a second hand may not take it away.
        Log::Info(Tag, "view {} is held by another; actor {} does not get it", itemViewId, info.sender);
        return;
    }
    ApplySelection(itemViewId, selectorViewId, hitPos);
}

void PlayerInventaryManager::DecelectItemRPC(int selectorViewId, const RpcInfo& info) {
    if (selectorViewId != OwnViewId()) {
        Log::Warning(Tag, "actor {} sent a drop for view {}; dropped", info.sender, selectorViewId);
        return;
    }
    ApplyDeselection(selectorViewId);
}

void PlayerInventaryManager::RemoveObject(int id, const RpcInfo& info) {
    NetView* view = NetView::Find(id);
    // The call reaches every client, but only the one owning the view continues, so a single
    // client destroys the object.
    if (view == nullptr || !view->IsMine()) {
        return;
    }
    GameObject& object = view->GetGameObject();
    if (object.GetComponent<InventoryItem>() == nullptr && object.GetComponent<Vehicle>() == nullptr) {
        Log::Warning(Tag, "actor {} asked to remove view {} ('{}'), which is no placed object; refused",
                     info.sender, id, object.Name());
        return;
    }
    const RoomClient& room = Network::Client();
    const NetPlayer* master = room.MasterClient();
    const bool fromMaster = master != nullptr && master->actorNumber == info.sender;
    // The acting owner or the master client may remove an object. With owner 3 and master 1,
    // requests from 1 and 3 pass and one from 2 is refused; without a master, only the owner's
    // passes.
    if (room.ActingOwnerOf(id) != info.sender && !fromMaster) {
        Log::Warning(Tag, "actor {} asked to remove view {} ('{}'), which is not theirs; refused",
                     info.sender, id, object.Name());
        return;
    }
    Network::Destroy(object);
}

void PlayerInventaryManager::SendRemoveObject(int viewId) const {
    if (const NetView* view = GetComponent<NetView>(); view != nullptr && view->ViewId() > 0) {
        view->Rpc("RemoveObject", RpcTarget::All, viewId);
    }
}

// The message names no selector; OwnViewId fills it in, so the hold can only go to this character.
void PlayerInventaryManager::UpdStateOnNew(int myCurrentItemId, Vector3 hitPoint) {
    if (hitPoint.IsFinite()) {
        ApplySelection(myCurrentItemId, OwnViewId(), hitPoint);
    }
}

void PlayerInventaryManager::OnPlayerJoined() {
    const InventoryObject* object = currentItemObject.Get();
    const NetView* view = GetComponent<NetView>();
    // Only the holder's own client announces the hold, using the object's present position instead
    // of the original hit point.
    if (object != nullptr && view != nullptr && IsLocal() && object->ViewId() > 0) {
        view->Rpc("UpdStateOnNew", RpcTarget::Others, object->ViewId(), object->GetTransform().Position());
    }
}

} // namespace ruckus

/*
 * Decides whether a player who asks for a networked object becomes its owner. Vehicles follow
 * their own rule, placed objects are refused while another player holds them, and anything else is
 * refused; a granted request transfers ownership before true is returned.
 */
#include "match/OwnershipGrants.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "sandbox/InventoryObject.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

bool OwnershipGrants::Decide(NetView& view, int requester) {
    const GameObject& object = view.GetGameObject();
    // Checked first, so an object with both components is judged as a vehicle alone.
    Vehicle* vehicle = object.GetComponent<Vehicle>();
    if (vehicle != nullptr) {
        if (!vehicle->MayGiveAway()) {
            Log::Info("ownership", "view {} ('{}') stays: its seat is taken or it was just given to another",
                      view.ViewId(), object.Name());
            return false;
        }
    } else if (const InventoryObject* placed = object.GetComponent<InventoryObject>(); placed == nullptr) {
        Log::Warning("ownership", "actor {} asked for view {} ('{}'), which is nobody's to give; refused",
                     requester, view.ViewId(), object.Name());
        return false;
    } else if (placed->isSelected() && Network::Client().ActingOwnerOf(placed->holderViewId) != requester) {
        Log::Info("ownership", "view {} ('{}') stays: another player holds it", view.ViewId(), object.Name());
        return false;
    }
    // A selected object also gets here when the requester is the acting owner of the view holding
    // it.
    view.TransferOwnership(requester);
    return true;
}

} // namespace ruckus

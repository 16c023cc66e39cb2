/*
 * Lets a car be held and dropped like other sandbox objects by switching its own physics off and
 * on. Select and Deselect both record the held state first and only then look up the sender's
 * NetView, which decides whether the physics change on this client.
 */
#include "sandbox/InventoryCarObject.h"

#include "economy/ShopItem.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

namespace {

const ComponentType<InventoryCarObject> type{"InventoryCarObject",
                                             InventoryObject::ContentFields<InventoryCarObject>()};

} // namespace

// Looks the Vehicle up once and keeps it in myCar. The const isSelected cannot fill that field, so
// it does its own lookup while myCar is empty.
Vehicle* InventoryCarObject::Car() {
    if (!myCar) {
        myCar = Ref<Vehicle>(GetComponent<Vehicle>());
    }
    return myCar.Get();
}

std::string InventoryCarObject::icon() const {
    const auto* shopItem = GetComponent<ShopItem>();
    return shopItem != nullptr ? shopItem->icon : std::string();
}

bool InventoryCarObject::isSelected() const {
    const Vehicle* car = myCar ? myCar.Get() : GetComponent<Vehicle>();
    return _isSelected || (car != nullptr && car->isBusyByPlayer);
}

void InventoryCarObject::Select(int senderViewId) {
    if (!isSelectable) {
        return;
    }
    _isSelected = true;
    holderViewId = senderViewId;
    SetHeld(true);
    // Without the sender's view the car counts as held here, but its physics stay as they are.
    if (NetView::Find(senderViewId) == nullptr) {
        return;
    }
    if (Vehicle* car = Car()) {
        car->EnablePhysics(false);
    }
    SetBodyDynamic(false);
}

void InventoryCarObject::Deselect(int senderViewId) {
    _isSelected = false;
    holderViewId = 0;
    SetHeld(false);
    const NetView* sender = NetView::Find(senderViewId);
    // Stricter than Select: the physics come back only on the client that owns the sender's view,
    // while the held state is cleared on any client that runs this.
    if (sender == nullptr || !sender->IsMine()) {
        return;
    }
    if (Vehicle* car = Car()) {
        car->EnablePhysics(true);
    }
    SetBodyDynamic(true);
}

} // namespace ruckus

/*
 * Sorts whatever enters the trigger into player, vehicle or placed item, in that order, and acts
 * only on vehicles and items owned here.
 */
#include "sandbox/FloorTrigger.h"

#include "character/DamageReciver2.h"
#include "match/ViewCall.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "sandbox/InventoryItem.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

namespace {

const ComponentType<FloorTrigger> type{"FloorTrigger"};

} // namespace

void FloorTrigger::OnTriggerEnter(Collider& other) {
    const GameObject& entering = other.GetGameObject();
    if (entering.CompareTag("Player")) {
        return;
    }
    if (Vehicle* vehicle = entering.GetComponentInParent<Vehicle>()) {
        DamageReciver2* receiver = vehicle->GetComponent<DamageReciver2>();
        if (vehicle->IsMine() && receiver != nullptr) {
            receiver->Damage(VehicleDamage, 0);
        }
        // Returns for vehicles owned elsewhere too, so nothing that is part of a vehicle goes on
        // to the item check.
        return;
    }
    if (InventoryItem* item = entering.GetComponentInParent<InventoryItem>();
        item != nullptr && item->IsMine()) {
        ViewCall::DestroyEverywhere(*item);
    }
}

} // namespace ruckus

/*
 * Puts copies of vehicles, pets, horses and bodyguards on their stands and takes them off again.
 * ShowOnStand empties the given holder, copies the model, has MakeDisplay switch off its behaviour
 * and then fits it to the pivot. Filling shopCarHolder hides the turntable character, and
 * RemoveVehicleDisplay brings it back, so the two belong together.
 */
#include "economy/ShopController.h"

#include "economy/ShopItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "shop";

/// What a model on a stand keeps: how it looks, and a body that nothing moves.
bool KeptOnDisplay(const Component& component) {
    // A dynamic_cast also accepts derived types, so each kind of collider or renderer built on
    // these is kept. A component type missing from this list is switched off by MakeDisplay.
    return dynamic_cast<const Transform*>(&component) != nullptr ||
           dynamic_cast<const MeshRenderer*>(&component) != nullptr ||
           dynamic_cast<const LineRenderer*>(&component) != nullptr ||
           dynamic_cast<const Animator*>(&component) != nullptr ||
           dynamic_cast<const BlobShadow*>(&component) != nullptr ||
           dynamic_cast<const Light*>(&component) != nullptr ||
           dynamic_cast<const Rigidbody*>(&component) != nullptr ||
           dynamic_cast<const Collider*>(&component) != nullptr;
}

void RemoveDisplay(Ref<GameObject>& holder) {
    if (holder) {
        // Hidden first, because destruction waits for the end of the frame and a new model may
        // take the stand before then.
        holder->SetActive(false);
        Object::Destroy(*holder);
    }
    holder = {};
}

} // namespace

void ShopController::MakeDisplay(GameObject& display) {
    for (auto* vehicle : display.GetComponentsInChildren<Vehicle>(true)) {
        vehicle->EnablePhysics(false);
    }
    // Comes after the vehicles' own physics switch, so that the bodies found here end up kinematic
    // whatever that switch did to them.
    for (auto* body : display.GetComponentsInChildren<Rigidbody>(true)) {
        body->SetKinematic(true);
    }
    // Driving, thinking, following the owner over the network: none of it on a stand.
    for (auto* component : display.GetComponentsInChildren<Component>(true)) {
        if (!KeptOnDisplay(*component)) {
            component->SetEnabled(false);
        }
    }
}

void ShopController::ShowOnStand(const ShopItem& item, Ref<GameObject>& holder, Transform* pivot,
                                 GameObject* original) {
    // The old model goes before the checks, so an item without a model leaves an empty stand and
    // not the previous item.
    RemoveDisplay(holder);
    if (original == nullptr || pivot == nullptr) {
        Log::Warning(Tag, "{} has no model or no stand to show it on", item.id);
        return;
    }
    GameObject& display = Instantiate(*original, pivot->Position(), pivot->Rotation());
    MakeDisplay(display);
    Transform& transform = display.GetTransform();
    transform.SetParent(pivot);
    transform.SetLocalPosition({});
    transform.SetLocalRotation(Quaternion::Identity);
    // Replaces the template's own scale: a scaleForShop of 0.5 gives 0.5 on each axis.
    transform.SetLocalScale(Vector3::One * item.scaleForShop);
    holder = Ref<GameObject>(display);
    // The character makes room for the vehicle on its stand.
    if (&holder == &shopCarHolder && playerShopPreview) {
        // The holder is compared by address, so pets and horses hide the character too, while a
        // bodyguard does not.
        playerShopPreview->SetActive(false);
    }
}

void ShopController::RemoveVehicleDisplay() {
    RemoveDisplay(shopCarHolder);
    if (playerShopPreview) {
        playerShopPreview->SetActive(true);
    }
}

void ShopController::RemoveGuardDisplay() {
    RemoveDisplay(guardHolder);
}

void ShopController::TurnStands(float degrees) const {
    for (const Ref<GameObject>* shown : {&playerShopPreview, &shopCarHolder, &guardHolder}) {
        // Only the reference is tested, so a character hidden behind a vehicle keeps turning as
        // well. The objects turn, not their pivots, and a new model therefore starts at its
        // pivot's facing.
        if (*shown) {
            (*shown)->GetTransform().Rotate(Vector3::Up, degrees);
        }
    }
}

} // namespace ruckus

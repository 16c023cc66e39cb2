/*
 * Deals one blast in two passes: it gathers the damage receivers on colliders touching the sphere,
 * then damages them. Distance does not matter, so the rim takes as much as the centre.
 */
#include "weapons/RadiusDamage.h"

#include "character/IDamageReciver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <vector>

namespace ruckus {

namespace {

bool IsSpared(const GameObject& object, int spareViewId) {
    const NetView* view = object.GetComponent<NetView>();
    // The identity is read from the collider's own object, not from its parents.
    return spareViewId != 0 && view != nullptr && view->ViewId() == spareViewId;
}

} // namespace

void RadiusDamage::Apply(Vector3 center, float radius, float damage, int fromWhom, int spareViewId) {
    std::vector<Ref<IDamageReciver>> receivers;
    for (Collider* collider :
         Physics::OverlapSphere(center, radius, LayerMask::All(), QueryTriggers::Collide)) {
        const GameObject& object = collider->GetGameObject();
        auto* receiver = object.GetComponent<IDamageReciver>();
        if (receiver != nullptr && !IsSpared(object, spareViewId)) {
            // Duplicates stay: an object with two colliders in the sphere is listed twice, and a
            // damage of 40 reaches it as two hits of 40.
            receivers.emplace_back(receiver);
        }
    }
    // Collected first: a killing hit takes colliders out of the world while the list is walked.
    for (const Ref<IDamageReciver>& receiver : receivers) {
        // An earlier hit may have destroyed this receiver, so the reference is tested again.
        if (receiver) {
            receiver->Damage(damage, fromWhom);
        }
    }
}

} // namespace ruckus

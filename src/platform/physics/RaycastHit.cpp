/*
 * Reaches a hit's scene objects through its collider; without a collider, as in a default-made
 * hit, each lookup gives null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ruckus {

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider != nullptr ? collider->AttachedRigidbody() : nullptr;
}

GameObject* RaycastHit::GetGameObject() const {
    return collider != nullptr ? &collider->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    return collider != nullptr ? &collider->GetTransform() : nullptr;
}

} // namespace ruckus

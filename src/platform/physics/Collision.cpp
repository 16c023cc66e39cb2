/*
 * Reaches the other collider's object and transform through the collider pointer, giving null when
 * no collider is set.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ruckus {

GameObject* Collision::GetGameObject() const {
    return collider != nullptr ? &collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    return collider != nullptr ? &collider->GetTransform() : nullptr;
}

} // namespace ruckus

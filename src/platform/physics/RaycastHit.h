#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Where a ray or a cast met a collider. The collider pointer is valid for the frame of the query.
struct RaycastHit {
    /// The contact point in world space.
    Vector3 point;
    /// The surface normal at the point, facing the caster.
    Vector3 normal;
    /// From the query's origin to the point (for casts, how far the shape travelled).
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* GetRigidbody() const;
    /// The hit collider's own scene object and transform (not its body's).
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

} // namespace ruckus

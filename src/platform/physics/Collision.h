#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact between two colliders, as the components of one of them see it: `collider` is the
/// other one. Passed to OnCollisionEnter/Exit; valid only during the call.
struct Collision {
    Collider* collider = nullptr;
    /// The other collider's body (null for static colliders and character controllers).
    Rigidbody* rigidbody = nullptr;
    /// The other side's velocity minus this side's, as they were before the step that made or
    /// broke the contact.
    Vector3 relativeVelocity;
    /// A contact point in world space, and the contact normal pointing from the other collider
    /// towards this one (both zero on exit).
    Vector3 point;
    Vector3 normal;

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

} // namespace ruckus

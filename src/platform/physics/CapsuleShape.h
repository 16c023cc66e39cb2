#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/BulletDelete.h"

class btCollisionShape;

namespace ruckus {

/// Capsule dimensions as colliders give them (whole height, caps included) and as Bullet takes
/// them (the straight part between the caps), shared by capsule colliders and character
/// controllers.
struct CapsuleShape {
    float radius = 0.5f;
    /// Between the centres of the two caps.
    float straight = 1.0f;

    /// The capsule of radius and whole height along axis (0 = X, 1 = Y, 2 = Z) at a world scale:
    /// the radius scales with the larger of the other two axes, the height with the axis.
    static CapsuleShape Scaled(float radius, float height, int axis, Vector3 scale);
    static BulletPtr<btCollisionShape> Build(float radius, float height, int axis, Vector3 scale);
    BulletPtr<btCollisionShape> Build(int axis) const;
};

} // namespace ruckus

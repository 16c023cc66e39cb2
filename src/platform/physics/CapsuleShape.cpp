/*
 * Converts a capsule's whole height and radius into the radius and straight length Bullet expects,
 * then creates the shape for the chosen axis.
 */
#include "platform/physics/CapsuleShape.h"

#include "platform/physics/ShapeLimits.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace ruckus {

CapsuleShape CapsuleShape::Scaled(float radius, float height, int axis, Vector3 scale) {
    const float axes[] = {scale.x, scale.y, scale.z};
    // The modulo picks the two axes other than axis, which must be 0, 1 or 2.
    const float across = std::max(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
    const float scaledRadius = std::max(radius * across, ShapeLimits::MinimumSize);
    const float scaledHeight = height * axes[axis];
    // Radius 0.5 and height 2 along Y at scale (2, 3, 1) give radius 1 and straight 6 - 2 = 4. A
    // height below the diameter gives 0, which is a sphere.
    return {scaledRadius, std::max(scaledHeight - 2.0f * scaledRadius, 0.0f)};
}

BulletPtr<btCollisionShape> CapsuleShape::Build(float radius, float height, int axis, Vector3 scale) {
    return Scaled(radius, height, axis, scale).Build(axis);
}

BulletPtr<btCollisionShape> CapsuleShape::Build(int axis) const {
    switch (axis) {
    case 0:
        return BulletPtr<btCollisionShape>(new btCapsuleShapeX(radius, straight));
    case 2:
        return BulletPtr<btCollisionShape>(new btCapsuleShapeZ(radius, straight));
    default:
        return BulletPtr<btCollisionShape>(new btCapsuleShape(radius, straight));
    }
}

} // namespace ruckus

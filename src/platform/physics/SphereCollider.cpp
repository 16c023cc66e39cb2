#include "platform/physics/SphereCollider.h"

#include "platform/physics/ShapeLimits.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace ruckus {

void SphereCollider::SetCenter(Vector3 value) {
    if (AcceptPoint("center", value)) {
        center = value;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float value) {
    if (AcceptDimension("radius", value)) {
        radius = value;
        ShapeChanged();
    }
}

Collider::ShapeKey SphereCollider::Key() const {
    return {{center.x, center.y, center.z, radius}};
}

BulletPtr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    const float scaled = radius * std::max({scale.x, scale.y, scale.z});
    return BulletPtr<btCollisionShape>(new btSphereShape(std::max(scaled, ShapeLimits::MinimumSize)));
}

} // namespace ruckus

/*
 * Holds a sphere's centre and radius and turns them into a Bullet shape, leaving the checks on new
 * values to shared helpers.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/content/ComponentType.h"

#include "platform/physics/ShapeLimits.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace ruckus {

const ComponentType<SphereCollider> SphereCollider::contentType{
    "SphereCollider",
    {Field("isTrigger", &SphereCollider::isTrigger), Field("material", &SphereCollider::material),
     Field("center", &SphereCollider::center), Field("radius", &SphereCollider::radius)}};

void SphereCollider::SetCenter(Vector3 value) {
    SetPoint("center", center, value);
}

void SphereCollider::SetRadius(float value) {
    SetDimension("radius", radius, value);
}

// A sphere cannot stretch, so one axis decides: radius 0.5 at scale (1, 3, 2) gives 1.5. A radius
// of 0 still yields a sphere of MinimumSize.
BulletPtr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    const float scaled = radius * std::max({scale.x, scale.y, scale.z});
    return BulletPtr<btCollisionShape>(new btSphereShape(std::max(scaled, ShapeLimits::MinimumSize)));
}

void SphereCollider::OnValidate() {
    FixPoint("center", center);
    FixDimension("radius", radius, 0.5f);
}

} // namespace ruckus

/*
 * Holds the dimensions and axis of a capsule and leaves the shape itself to CapsuleShape. Values
 * arrive from content, where OnValidate repairs them, or through setters, which refuse bad ones.
 * Both paths keep direction within 0 to 2, which CapsuleShape relies on.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/content/ComponentType.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleShape.h"

namespace ruckus {

const ComponentType<CapsuleCollider> CapsuleCollider::contentType{
    "CapsuleCollider",
    {Field("isTrigger", &CapsuleCollider::isTrigger), Field("material", &CapsuleCollider::material),
     Field("center", &CapsuleCollider::center), Field("radius", &CapsuleCollider::radius),
     Field("height", &CapsuleCollider::height), Field("direction", &CapsuleCollider::direction)}};

void CapsuleCollider::SetCenter(Vector3 value) {
    SetPoint("center", center, value);
}

void CapsuleCollider::SetRadius(float value) {
    SetDimension("radius", radius, value);
}

void CapsuleCollider::SetHeight(float value) {
    SetDimension("height", height, value);
}

void CapsuleCollider::SetDirection(int value) {
    // CapsuleShape uses direction as an index into a three-element array, so no other value may be
    // stored. A refused value leaves the old direction and shape in place.
    if (value < 0 || value > 2) {
        Log::Warning("physics", "'{}': capsule direction {} refused (0 = X, 1 = Y, 2 = Z)", Name(), value);
        return;
    }
    direction = value;
    ShapeChanged();
}

BulletPtr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    return CapsuleShape::Build(radius, height, direction, scale);
}

void CapsuleCollider::OnValidate() {
    FixPoint("center", center);
    FixDimension("radius", radius, 0.5f);
    FixDimension("height", height, 2.0f);
    // Content has no earlier good value to keep, so a bad direction is replaced by the default Y
    // axis rather than refused.
    if (direction < 0 || direction > 2) {
        Log::Warning("physics", "'{}': capsule direction {} is not 0, 1 or 2; it is 1 (Y)", Name(),
                     direction);
        direction = 1;
    }
}

} // namespace ruckus

#pragma once

#include "platform/physics/Collider.h"

namespace ruckus {

/// A box of size around center, both in the object's local frame (scaled with the object).
class BoxCollider : public ColliderBase<BoxCollider> {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    Vector3 Size() const { return size; }
    /// Negative or non-finite sizes are refused with a log line.
    void SetSize(Vector3 value);

protected:
    ShapeKey Key() const override;
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center;
    Vector3 size = Vector3::One;
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/physics/Collider.h"

namespace ruckus {

template <class T>
class ComponentType;

/// A box of size around center, both in the object's local frame (scaled with the object).
class BoxCollider : public ComponentBase<BoxCollider, Collider> {
public:
    /// Brings content values within range (sizes of 0 and up, finite points).
    void OnValidate();

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    Vector3 Size() const { return size; }
    /// Negative or non-finite sizes are refused with a log line.
    void SetSize(Vector3 value);

protected:
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center;
    Vector3 size = Vector3::One;

    static const ComponentType<BoxCollider> contentType;
};

} // namespace ruckus

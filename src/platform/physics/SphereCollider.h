#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/physics/Collider.h"

namespace ruckus {

template <class T>
class ComponentType;

/// A sphere around center (local frame); the radius scales with the largest axis of the object.
class SphereCollider : public ComponentBase<SphereCollider, Collider> {
public:
    /// Brings content values within range (sizes of 0 and up, finite points).
    void OnValidate();

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    float Radius() const { return radius; }
    /// Negative or non-finite radii are refused with a log line.
    void SetRadius(float value);

protected:
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center;
    float radius = 0.5f;

    static const ComponentType<SphereCollider> contentType;
};

} // namespace ruckus

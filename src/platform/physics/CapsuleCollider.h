#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/physics/Collider.h"

namespace ruckus {

template <class T>
class ComponentType;

/// A capsule around center (local frame) along one local axis (direction 0 = X, 1 = Y, 2 = Z).
/// height is the whole length, caps included; it is never shorter than the diameter.
class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
public:
    /// Brings content values within range (sizes of 0 and up, finite points).
    void OnValidate();

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    /// Values other than 0, 1, 2 are refused with a log line.
    void SetDirection(int value);

protected:
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static const ComponentType<CapsuleCollider> contentType;
};

} // namespace ruckus

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Space.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ruckus {

/// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy. World
/// values are computed on demand and cached until the object or one of its parents moves.
/// Scale is composed per axis (a rotated child of a non-uniformly scaled parent is not skewed).
class Transform final : public Component {
public:
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    /// World rotation as Euler angles, each in [0,360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);
    /// The product of the local scales up to the root.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    /// Points forward along direction with world up as up (valid for a vertical direction too).
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    /// The shortest turn that points up along direction.
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Up, direction)); }
    void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Right, direction)); }
    /// Turns forward towards a world point; nothing happens when the point is here.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up) {
        LookAt(target.Position(), worldUp);
    }

    /// Rotates by Euler angles about the local axes (Self) or the world axes (World).
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space relativeTo = Space::Self);
    /// Rotates position and rotation about a world point and axis.
    void RotateAround(Vector3 worldPoint, Vector3 axis, float angleDegrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// Rotation only: lengths are kept.
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    /// Goes up whenever this transform's world pose or scale may change (by its own change or a
    /// parent's). A cache that records it together with the world values it read (physics keeps
    /// one per collider) sees every later change.
    uint32_t WorldVersion() const { return worldVersion; }

    Transform* Parent() const { return parent; }
    /// Moves this object under parent (null: to the root of its scene). With worldPositionStays
    /// the world pose is kept and the local pose recomputed; otherwise the local pose is kept.
    /// A parent inside this object's own tree is refused with a log line.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at index, or null (with a log line) outside 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    /// A direct child by name, or a descendant by a path of names ("Body/Head"); null if none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Transform() = default;
    /// Copies the local pose only; the engine rebuilds the hierarchy of a copied tree.
    Transform(const Transform& other);
    std::unique_ptr<Component> Clone() const override;
    uint32_t FrameHooks() const override { return 0; }

private:
    friend class Engine;
    friend class GameObject;

    void Turn(Quaternion turn, Space relativeTo);
    void MarkDirty();
    void UpdateWorld() const;
    void Detach();
    void AttachTo(Transform* newParent, int siblingIndex);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One;
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable bool worldDirty = true;
    uint32_t worldVersion = 0;
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale = Vector3::One;
};

} // namespace ruckus

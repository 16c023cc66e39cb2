#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/BulletDelete.h"
#include "platform/physics/PhysicsMaterial.h"

#include <cstdint>

class btCollisionObject;
class btCollisionShape;

namespace ruckus {

class PhysicsWorld;
class Rigidbody;
class Transform;

/// The physical shape of a scene object. A collider is in its engine's physics world while it is
/// enabled on an active object.
///
/// Where it lives there:
/// - under an enabled Rigidbody (on its object or a parent), a solid collider is one part of the
///   body's compound shape and moves with the body;
/// - any other collider (a trigger, one without a body, a character controller) is an object of
///   its own that follows its transform: static scenery, or body parts moved by animation. Every
///   query and move sees transform changes at once.
///
/// A trigger never pushes anything; it reports what overlaps it through OnTriggerEnter, Stay (once
/// per physics step) and Exit, called on the components of both colliders' objects and of their
/// bodies' objects.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return material; }
    void SetMaterial(PhysicsMaterial value);

    /// The world-space box around the shape, with every transform change applied; a point at the
    /// object's position while the collider is out of the world.
    Bounds GetBounds() const;
    /// The body this collider moves with, while it is in the world: the nearest enabled Rigidbody
    /// on its object or above (also for triggers, which report to that body's object too).
    Rigidbody* AttachedRigidbody() const { return attached; }
    bool InWorld() const { return world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    uint32_t FrameHooks() const override { return 0; }

protected:
    Collider() = default;
    /// Copies the settings; the copy is not in any world.
    Collider(const Collider& other);

    /// A new shape at the object's world scale (absolute values), around its own centre.
    virtual BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    /// The shape's centre in the object's local frame.
    virtual Vector3 LocalCenter() const { return Vector3::Zero; }
    /// Whether this collider moves with (and reports to) a body above it.
    virtual bool JoinsBodies() const { return true; }
    /// Whether its shape may be part of a body's compound; one that may not stays an object of
    /// its own that follows the transform and never touches its own body.
    virtual bool FitsInCompound() const { return true; }
    /// The object that carries the shape when it is not part of a body.
    virtual BulletPtr<btCollisionObject> CreateOwnObject(btCollisionShape& shape) const;
    /// The rotation of the shape in the world.
    virtual Quaternion WorldRotation() const;

    /// Rebuilds the shape now if the collider is in the world (setters call it).
    void ShapeChanged();
    /// For setters: false, with a log line, for a size that is negative or not finite.
    bool AcceptDimension(const char* what, float value) const;
    /// For setters: takes a size (0 and up, finite) into field and rebuilds the shape.
    void SetDimension(const char* what, float& field, float value);
    /// For setters: takes a finite point into field and rebuilds the shape.
    void SetPoint(const char* what, Vector3& field, Vector3 value);
    /// For content checks: a size that is negative or not finite becomes fallback, with a log line.
    void FixDimension(const char* what, float& value, float fallback) const;
    /// For content checks: a point that is not finite becomes zero, with a log line.
    void FixPoint(const char* what, Vector3& value) const;
    /// For setters: false, with a log line, for a point that is not finite.
    bool AcceptPoint(const char* what, Vector3 value) const;
    /// The shape's centre in the world.
    Vector3 WorldCenter() const;
    PhysicsWorld* World() const { return world; }
    btCollisionObject* OwnObject() const { return ownObject.get(); }
    btCollisionShape* Shape() const { return shape.get(); }
    /// Moves the collider's own object to a pose right away (character moves).
    void PlaceOwnObject(Vector3 center);

    // Set by content; setters apply changes at run time.
    bool isTrigger = false;
    PhysicsMaterial material;

private:
    friend class ContactReporter;
    friend class PhysicsWorld;
    friend class Rigidbody;

    void EnterWorld(PhysicsWorld& target);
    void LeaveWorld();
    /// Puts the shape into the world: into the nearest body, or as an object of its own.
    void AttachShape();
    void DetachShape();
    /// Takes the shape out and puts it back: after a body came or went, or the shape changed.
    void Reattach();
    /// Brings the physics in line with the transform (pose, scale, parent).
    void SyncFromTransform();
    /// Brings the pair filter in line with the object's layer (needed before steps only: queries
    /// read layers themselves).
    void SyncLayer();
    /// The body this collider should move with now (none for colliders that join no bodies).
    Rigidbody* FindBody() const;

    PhysicsWorld* world = nullptr;
    /// The object's transform, kept at hand for the syncs before every query.
    Transform* transform = nullptr;
    Rigidbody* attached = nullptr;
    bool partOfBody = false;
    BulletPtr<btCollisionShape> shape;
    BulletPtr<btCollisionObject> ownObject;
    Vector3 builtScale;
    int syncedLayer = 0;
    /// Where the collider sat in the hierarchy when it found its body.
    const Transform* syncedParent = nullptr;
    const Transform* syncedRoot = nullptr;
    /// The transform's world version when its pose was last taken over.
    uint32_t syncedVersion = 0;
    Vector3 syncedCenter;
    Quaternion syncedRotation;
};

} // namespace ruckus

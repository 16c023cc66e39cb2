#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BulletDelete.h"

#include <cstdint>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace ruckus {

template <class T>
class ComponentType;
class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque apply their argument.
enum class ForceMode {
    /// A force over the next step, in newtons (mass matters).
    Force,
    /// An acceleration over the next step (mass does not matter).
    Acceleration,
    /// An instant change of momentum (mass matters).
    Impulse,
    /// An instant change of velocity (mass does not matter).
    VelocityChange,
};

/// Makes its object a body: a dynamic one moved by the simulation (gravity, forces, contacts),
/// or a kinematic one that follows its transform and pushes dynamic bodies. The solid colliders
/// on its object and below (down to the next body) form its compound shape; the body's origin
/// is the object's position. Writing the transform of a dynamic body teleports it (its velocity
/// stays). Angular velocities are in radians per second.
class Rigidbody : public ComponentBase<Rigidbody> {
public:
    Rigidbody() = default;
    /// Copies the settings; the copy is not in any world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return mass; }
    /// Values of 0 or less (or not finite) are refused with a log line.
    void SetMass(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    /// Linear and angular damping, 0 and up.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    /// The body's position and rotation in the simulation (the transform's while out of it).
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Forces, torques in world axes, torques in the body's own axes. Non-finite values are refused
    /// with a log line; on a kinematic body or out of the world they do nothing.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return world != nullptr; }
    /// The colliders that make up the compound, in child order.
    const std::vector<Collider*>& Parts() const { return parts; }

    void OnEnable() override;
    void OnDisable() override;
    /// Brings content values within range (a positive mass, drags of 0 and up).
    void OnValidate();

private:
    friend class Collider;
    friend class ContactReporter;
    friend class PhysicsWorld;
    friend class VehicleRoot;

    void AddPart(Collider& collider);
    void RemovePart(Collider& collider);
    /// Moves a part in the compound when it moved relative to the body.
    void SyncPart(const Collider& collider);
    Collider* PartAt(int childIndex) const;
    void SyncFromTransform();
    void SyncLayer();
    /// Writes the simulated pose to the transform (dynamic, awake bodies).
    void WriteBack();
    void ApplyMassAndFlags();
    void ApplyDamping();
    /// Moves the colliders below whose nearest body changed into (or out of) this body.
    void ReattachColliders();
    /// In the world and dynamic: forces and velocities apply.
    bool CanMove() const;
    /// Whether a velocity, force or torque applies: finite (else logged) and CanMove.
    bool Accepts(const char* what, Vector3 value) const;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    PhysicsWorld* world = nullptr;
    BulletPtr<btCollisionShape> compound;
    BulletPtr<btCollisionObject> body;
    std::vector<Collider*> parts;
    int syncedLayer = 0;
    uint32_t syncedVersion = 0;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    Vector3 velocityBeforeStep;

    static const ComponentType<Rigidbody> contentType;
};

} // namespace ruckus

/*
 * Gives each enabled component a Bullet rigid body and carries poses both ways between it and the
 * transform. While disabled there is no Bullet body: setters only store their values, and OnEnable
 * applies them. Colliders join as children of one compound shape, and the part list keeps the same
 * order as those children so that a child index leads back to its collider. SyncFromTransform
 * pushes outside moves in and WriteBack brings simulated poses out, and the synced fields let them
 * tell one from the other. Forces and velocities pass through Accepts, which drops them while the
 * body is disabled or kinematic.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

// Child poses are recomputed from the transforms at every sync; differences below this are
// rounding, not motion.
constexpr float kPartTolerance = 1e-5f;

// Usable only between OnEnable, which stores a btRigidBody here, and OnDisable, which resets it;
// world being set is the sign callers test.
btRigidBody& AsBody(const BulletPtr<btCollisionObject>& object) {
    return *btRigidBody::upcast(object.get());
}

btCompoundShape& AsCompound(const BulletPtr<btCollisionShape>& shape) {
    return *static_cast<btCompoundShape*>(shape.get());
}

// Compares squared lengths, so a gap of 0.000005 gives 2.5e-11, below the limit of 1e-10, and
// counts as equal. A quaternion and its negative are the same rotation, with a dot product near 1
// or -1, hence the inner absolute value.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPartTolerance * kPartTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPartTolerance;
}

} // namespace

const ComponentType<Rigidbody> Rigidbody::contentType{
    "Rigidbody",
    {Field("mass", &Rigidbody::mass), Field("drag", &Rigidbody::drag),
     Field("angularDrag", &Rigidbody::angularDrag), Field("useGravity", &Rigidbody::useGravity),
     Field("isKinematic", &Rigidbody::isKinematic), Field("freezeRotation", &Rigidbody::freezeRotation)}};

// Copies the settings only. The copy gets its own Bullet body and its own parts when it is
// enabled.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentBase(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), freezeRotation(other.freezeRotation) {}

Rigidbody::~Rigidbody() {
    // The engine disables a body before deleting it; this only guards the Bullet world.
    if (world != nullptr) {
        world->RemoveObject(*body);
    }
}

void Rigidbody::SetMass(float value) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning("physics", "'{}': mass {} refused, it stays {}", Name(), value, mass);
        return;
    }
    mass = value;
    if (world != nullptr) {
        ApplyMassAndFlags();
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (world != nullptr) {
        ApplyMassAndFlags();
    }
}

void Rigidbody::SetKinematic(bool value) {
    if (value == isKinematic) {
        return;
    }
    isKinematic = value;
    if (world != nullptr) {
        // The flags must change first, because the pair filter reads them when Refilter puts the
        // body back.
        ApplyMassAndFlags();
        // Kinematic and static pairs are filtered out, dynamic ones in: the pairs must be rebuilt.
        world->Refilter(*body);
    }
}

void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (world != nullptr) {
        ApplyMassAndFlags();
    }
}

void Rigidbody::SetDrag(float value) {
    // Negative values become 0. Values above 1 are stored as given, and only what Bullet receives
    // is limited: a drag of 3 stays 3 here and damps as 1.
    drag = std::max(value, 0.0f);
    if (world != nullptr) {
        ApplyDamping();
    }
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (world != nullptr) {
        ApplyDamping();
    }
}

Vector3 Rigidbody::Velocity() const {
    return world != nullptr ? FromBullet(AsBody(body).getLinearVelocity()) : Vector3::Zero;
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (Accepts("velocity", value)) {
        AsBody(body).setLinearVelocity(ToBullet(value));
        // Setting a velocity does not wake a sleeping body in Bullet, so it is woken here.
        AsBody(body).activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return world != nullptr ? FromBullet(AsBody(body).getAngularVelocity()) : Vector3::Zero;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (Accepts("angular velocity", value)) {
        // The angular factor is 0 while rotation is frozen, so the requested spin comes out as
        // zero. Bullet would otherwise turn the body with whatever velocity is stored.
        AsBody(body).setAngularVelocity(ToBullet(value) * AsBody(body).getAngularFactor());
        AsBody(body).activate(true);
    }
}

// While enabled this is the simulated pose, so a change made to the transform shows here only
// after the next SyncFromTransform.
Vector3 Rigidbody::Position() const {
    return world != nullptr ? FromBullet(AsBody(body).getWorldTransform().getOrigin())
                            : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return world != nullptr ? FromBullet(AsBody(body).getWorldTransform().getRotation())
                            : GetTransform().Rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Accepts("force", force)) {
        return;
    }
    btRigidBody& rigid = AsBody(body);
    const btVector3 value = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: an acceleration of
        // 3 on a mass of 2 becomes a force of 6, which again accelerates by 3.
        rigid.applyCentralForce(value * mass);
        break;
    case ForceMode::Impulse:
        // The mass counts here: an impulse of 10 on a mass of 2 adds 5 to the velocity, while
        // VelocityChange would add the full 10.
        rigid.applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        rigid.setLinearVelocity(rigid.getLinearVelocity() + value * rigid.getLinearFactor());
        break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Accepts("torque", torque)) {
        return;
    }
    btRigidBody& rigid = AsBody(body);
    const btVector3 value = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyTorque(value);
        break;
    // Goes straight into the velocity: 10 radians per second squared with a step of 0.02 s adds
    // 0.2 radians per second.
    case ForceMode::Acceleration:
        // An angular acceleration held for one step, whatever the inertia.
        rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                 value * world->FixedDeltaTime() * rigid.getAngularFactor());
        break;
    case ForceMode::Impulse:
        rigid.applyTorqueImpulse(value);
        break;
    case ForceMode::VelocityChange:
        rigid.setAngularVelocity(rigid.getAngularVelocity() + value * rigid.getAngularFactor());
        break;
    }
    rigid.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    // Turns the torque from the body's own axes into world axes, which AddTorque expects.
    AddTorque(Rotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet is only about to put to sleep still counts as awake.
    return world != nullptr && AsBody(body).getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (CanMove()) {
        AsBody(body).activate(true);
    }
}

// The order matters: the shape exists before the body that points to it, pose and flags are set
// before the world sees the body, and colliders are reattached last, once there is a body in the
// world for them to join.
void Rigidbody::OnEnable() {
    world = &PhysicsWorld::Of(GetGameObject().GetEngine());
    compound.reset(new btCompoundShape());
    // No motion state is passed, because SyncFromTransform and WriteBack move the poses instead.
    const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get());
    body.reset(new btRigidBody(info));
    body->setUserPointer(this);
    body->setUserIndex(PhysicsWorld::BodyObjectTag);
    syncedLayer = GetGameObject().Layer();
    syncedPosition = GetTransform().Position();
    syncedRotation = GetTransform().Rotation();
    syncedVersion = GetTransform().WorldVersion();
    const btTransform pose = ToBullet(syncedPosition, syncedRotation);
    body->setWorldTransform(pose);
    // Without this, a kinematic body's first step would take the jump from the origin to its place
    // as motion and push with that velocity.
    body->setInterpolationWorldTransform(pose);
    // Must come before AddObject: the pair filter reads the kinematic flag, and Bullet gives a
    // body world gravity on adding unless its flag says not to.
    ApplyMassAndFlags();
    ApplyDamping();
    world->AddObject(*body);
    world->Register(*this);
    ReattachColliders();
}

void Rigidbody::OnDisable() {
    if (world == nullptr) {
        return;
    }
    PhysicsWorld& from = *world;
    from.Unregister(*this);
    from.RemoveObject(*body);
    // Out of the world first, so that the colliders below look past this body for their next one.
    world = nullptr;
    for (Collider* collider : from.CollidersAttachedTo(*this)) {
        collider->Reattach();
    }
    // Parts and compound last until the loop is done, since a collider that leaves through
    // RemovePart needs both. The body goes before the shape it points to.
    parts.clear();
    body.reset();
    compound.reset();
}

// The child and the list entry are both appended, which keeps their indices equal. The child's
// pose is relative to the body: with no rotation, a body at x = 2 and a collider at x = 5 give a
// child at x = 3.
void Rigidbody::AddPart(Collider& collider) {
    const btTransform bodyPose = ToBullet(GetTransform().Position(), GetTransform().Rotation());
    const btTransform partPose = ToBullet(collider.WorldCenter(), collider.WorldRotation());
    AsCompound(compound).addChildShape(bodyPose.inverseTimes(partPose), collider.shape.get());
    parts.push_back(&collider);
    ApplyMassAndFlags();
    if (world != nullptr) {
        world->Dynamics().updateSingleAabb(body.get());
    }
}

void Rigidbody::RemovePart(Collider& collider) {
    const auto found = std::find(parts.begin(), parts.end(), &collider);
    if (found == parts.end()) {
        return;
    }
    // Bullet fills the gap with the last child; the part list mirrors that.
    const auto index = static_cast<int>(found - parts.begin());
    AsCompound(compound).removeChildShapeByIndex(index);
    // Removing the first of A, B, C leaves C, B in both the compound and the list.
    std::swap(parts[static_cast<size_t>(index)], parts.back());
    parts.pop_back();
    // World is already null while OnDisable runs, and a body about to be freed needs neither new
    // mass properties nor new bounds.
    if (world != nullptr) {
        ApplyMassAndFlags();
        world->Dynamics().updateSingleAabb(body.get());
    }
}

void Rigidbody::SyncPart(const Collider& collider) {
    const auto found = std::find(parts.begin(), parts.end(), &collider);
    if (found == parts.end()) {
        return;
    }
    const auto index = static_cast<int>(found - parts.begin());
    const btTransform bodyPose = ToBullet(GetTransform().Position(), GetTransform().Rotation());
    const btTransform relative =
        bodyPose.inverseTimes(ToBullet(collider.WorldCenter(), collider.WorldRotation()));
    btCompoundShape& shape = AsCompound(compound);
    // Both poses come from the transforms, so a collider that merely rides along keeps its
    // relative pose and the compound is left alone.
    if (!NearlyEqual(shape.getChildTransform(index), relative)) {
        shape.updateChildTransform(index, relative);
        world->Dynamics().updateSingleAabb(body.get());
    }
}

Collider* Rigidbody::PartAt(int childIndex) const {
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) {
        return parts[static_cast<size_t>(childIndex)];
    }
    // An index outside the list, such as -1, still names the collider when there is only one part.
    // With several parts the answer is null rather than a guess.
    return parts.size() == 1 ? parts.front() : nullptr;
}

void Rigidbody::SyncLayer() {
    if (const int layer = GetGameObject().Layer(); layer != syncedLayer) {
        syncedLayer = layer;
        // Existing pairs were filtered by the old layer, so they have to be formed again.
        world->Refilter(*body);
    }
}

void Rigidbody::SyncFromTransform() {
    btRigidBody& rigid = AsBody(body);
    // The version is the cheap test that ends most syncs of a body at rest. The pose is compared
    // after it, because a changed version may still leave the body where it was, and treating that
    // as a teleport would wake it.
    if (GetTransform().WorldVersion() == syncedVersion) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    syncedVersion = GetTransform().WorldVersion();
    if (position == syncedPosition && rotation == syncedRotation) {
        return;
    }
    syncedPosition = position;
    syncedRotation = rotation;
    const btTransform pose = ToBullet(position, rotation);
    rigid.setWorldTransform(pose);
    if (!isKinematic) {
        // A teleport: no sweep from the old pose. A kinematic body keeps its previous pose as
        // the interpolation pose, from which the step derives the velocity it pushes with.
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
    }
    world->Dynamics().updateSingleAabb(&rigid);
}

void Rigidbody::WriteBack() {
    const btRigidBody& rigid = AsBody(body);
    // A kinematic body takes its pose from the transform, never the other way round, and a
    // sleeping one has not moved.
    if (isKinematic || !rigid.isActive()) {
        return;
    }
    const btTransform& pose = rigid.getWorldTransform();
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    // Read back what the transform keeps, so the next sync does not take it for a teleport.
    syncedPosition = transform.Position();
    syncedRotation = transform.Rotation();
    syncedVersion = transform.WorldVersion();
}

// Rebuilds everything that depends on the settings, the parts or the world's gravity, so callers
// change their one value and run it whole. As a side effect it wakes a dynamic body and stops a
// kinematic one.
void Rigidbody::ApplyMassAndFlags() {
    btRigidBody& rigid = AsBody(body);
    // Both flags are cleared so that a body turned dynamic loses them. Bullet sets the static flag
    // itself when the mass below is 0.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    btCompoundShape& shape = AsCompound(compound);
    // Without parts the inertia stays zero, which Bullet treats as a body that torque cannot turn.
    if (!isKinematic && shape.getNumChildShapes() > 0) {
        shape.calculateLocalInertia(mass, inertia);
    }
    rigid.setMassProps(isKinematic ? 0.0f : mass, inertia);
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(freezeRotation ? 0.0f : 1.0f);

    if (useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Has to follow setMassProps, because Bullet multiplies this acceleration by the mass to
        // get the force it applies.
        rigid.setGravity(ToBullet(world->Gravity()));
    } else {
        // The flag keeps Bullet from putting world gravity back when the body is added again or
        // the world's gravity changes.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }

    // One Bullet body has one friction and one bounciness, so the first part decides for all.
    // Removing that part moves the last one to the front, and its material takes over.
    if (!parts.empty()) {
        rigid.setFriction(parts.front()->Material().friction);
        rigid.setRestitution(parts.front()->Material().bounciness);
    }

    if (isKinematic) {
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // A kinematic body must not fall asleep, or it would stop pushing what it moves into.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced because Bullet's plain setter does not leave DISABLE_DEACTIVATION, the state a
        // formerly kinematic body is in.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
}

void Rigidbody::ApplyDamping() {
    // Bullet damps by a fraction per second; drag is kept in the same range.
    AsBody(body).setDamping(std::min(drag, 1.0f), std::min(angularDrag, 1.0f));
}

void Rigidbody::ReattachColliders() {
    for (Collider* collider : GetComponentsInChildren<Collider>()) {
        // Only colliders whose FindBody answer differs from their present body are moved, so those
        // that belong to another body stay there.
        if (collider->InWorld() && collider->FindBody() != collider->attached) {
            collider->Reattach();
        }
    }
}

void Rigidbody::OnValidate() {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("physics", "'{}': mass {} is not positive; it is 1", Name(), mass);
        mass = 1.0f;
    }
    // Finiteness is tested first because std::max(NaN, 0.0f) returns NaN.
    drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    angularDrag = std::isfinite(angularDrag) ? std::max(angularDrag, 0.0f) : 0.05f;
}

bool Rigidbody::CanMove() const {
    return world != nullptr && !isKinematic;
}

// Bad numbers are logged even while the body cannot move; a disabled or kinematic body refuses
// good ones silently.
bool Rigidbody::Accepts(const char* what, Vector3 value) const {
    if (!value.IsFinite()) {
        Log::Warning("physics", "'{}': {} ({}, {}, {}) refused", Name(), what, value.x, value.y, value.z);
        return false;
    }
    return CanMove();
}

} // namespace ruckus

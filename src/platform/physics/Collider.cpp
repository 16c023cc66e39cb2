/*
 * Puts a collider's shape into the Bullet world and keeps it in line with the scene object. On
 * entering, the shape is built at the object's scale and then either becomes a part of a body or
 * is carried by a collision object of its own; leaving undoes this. The synced fields remember
 * which transform state, layer and place in the hierarchy were last taken over, so a later sync
 * can choose between doing nothing, moving the shape and rebuilding it. Setters rebuild through
 * the same detach and attach.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace ruckus {

namespace {

// Drops the mirroring from a scale: (-2, 1, 1) and (2, 1, 1) build the same shape, so flipping a
// sign alone causes no rebuild in SyncFromTransform.
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), material(other.material) {}

Collider::~Collider() {
    // The engine disables a collider before deleting it; this only guards the Bullet world.
    if (world != nullptr && !partOfBody && ownObject != nullptr) {
        world->RemoveObject(*ownObject);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger) {
        return;
    }
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(PhysicsMaterial value) {
    material = value;
    ShapeChanged();
}

Bounds Collider::GetBounds() const {
    if (world != nullptr) {
        world->SyncTransforms();
    }
    if (shape == nullptr) {
        return {GetTransform().Position(), Vector3::Zero};
    }
    btVector3 min;
    btVector3 max;
    shape->getAabb(ToBullet(WorldCenter(), WorldRotation()), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

void Collider::OnEnable() {
    EnterWorld(PhysicsWorld::Of(GetGameObject().GetEngine()));
}

void Collider::OnDisable() {
    if (world != nullptr) {
        LeaveWorld();
    }
}

BulletPtr<btCollisionObject> Collider::CreateOwnObject(btCollisionShape& ownShape) const {
    BulletPtr<btCollisionObject> object(new btCollisionObject());
    object->setCollisionShape(&ownShape);
    return object;
}

Quaternion Collider::WorldRotation() const {
    return GetTransform().Rotation();
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(LocalCenter());
}

void Collider::ShapeChanged() {
    if (world != nullptr) {
        Reattach();
    }
}

bool Collider::AcceptDimension(const char* what, float value) const {
    // NaN fails the comparison and infinity the second test; a size of zero passes.
    if (value >= 0.0f && std::isfinite(value)) {
        return true;
    }
    Log::Warning("physics", "'{}': {} {} refused", Name(), what, value);
    return false;
}

bool Collider::AcceptPoint(const char* what, Vector3 value) const {
    if (value.IsFinite()) {
        return true;
    }
    Log::Warning("physics", "'{}': {} ({}, {}, {}) refused", Name(), what, value.x, value.y, value.z);
    return false;
}

void Collider::SetDimension(const char* what, float& field, float value) {
    if (AcceptDimension(what, value)) {
        field = value;
        ShapeChanged();
    }
}

void Collider::SetPoint(const char* what, Vector3& field, Vector3 value) {
    if (AcceptPoint(what, value)) {
        field = value;
        ShapeChanged();
    }
}

void Collider::FixDimension(const char* what, float& value, float fallback) const {
    if (!AcceptDimension(what, value)) {
        value = fallback;
    }
}

void Collider::FixPoint(const char* what, Vector3& value) const {
    if (!AcceptPoint(what, value)) {
        value = Vector3::Zero;
    }
}

// Needs an own object, so the collider may not be part of a body. Recording the pose lets the next
// SyncFromTransform skip the move when the transform has arrived at the same place.
void Collider::PlaceOwnObject(Vector3 center) {
    syncedCenter = center;
    syncedRotation = WorldRotation();
    world->MoveObject(*ownObject, syncedCenter, syncedRotation);
}

void Collider::EnterWorld(PhysicsWorld& target) {
    // Set before AttachShape, which adds the own object through it; LeaveWorld clears it last for
    // the same reason.
    world = &target;
    transform = &GetTransform();
    AttachShape();
    world->Register(*this);
}

void Collider::LeaveWorld() {
    world->Unregister(*this);
    DetachShape();
    world = nullptr;
}

void Collider::AttachShape() {
    builtScale = Abs(GetTransform().LossyScale());
    syncedLayer = GetGameObject().Layer();
    syncedParent = GetTransform().Parent();
    syncedRoot = &GetTransform().Root();
    shape = BuildShape(builtScale);
    // Set also when the collider then gets an object of its own, so ContactReporter can reach the
    // body's components and skip trigger pairs within one body.
    attached = FindBody();
    syncedVersion = GetTransform().WorldVersion();
    if (attached != nullptr && !isTrigger && FitsInCompound()) {
        partOfBody = true;
        attached->AddPart(*this);
        return;
    }
    partOfBody = false;
    ownObject = CreateOwnObject(*shape);
    ownObject->setUserPointer(this);
    ownObject->setUserIndex(PhysicsWorld::ColliderObjectTag);
    if (isTrigger) {
        ownObject->setCollisionFlags(ownObject->getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    ownObject->setFriction(material.friction);
    ownObject->setRestitution(material.bounciness);
    syncedCenter = WorldCenter();
    syncedRotation = WorldRotation();
    const btTransform pose = ToBullet(syncedCenter, syncedRotation);
    ownObject->setWorldTransform(pose);
    ownObject->setInterpolationWorldTransform(pose);
    // Added last, because Bullet works out the broadphase box from the shape and pose.
    world->AddObject(*ownObject);
}

void Collider::DetachShape() {
    if (partOfBody) {
        attached->RemovePart(*this);
    } else if (ownObject != nullptr) {
        world->RemoveObject(*ownObject);
        ownObject.reset();
    }
    partOfBody = false;
    attached = nullptr;
    // Freed after the own object, which points to the shape without owning it.
    shape.reset();
}

// The collider stays registered with the world throughout, and AttachShape looks for the body
// afresh, so the shape can change from a body's part to an object of its own or back.
void Collider::Reattach() {
    DetachShape();
    AttachShape();
}

void Collider::SyncLayer() {
    // A part has no object of its own to refilter; syncedLayer then stays as AttachShape set it.
    if (const int layer = GetGameObject().Layer(); layer != syncedLayer && !partOfBody) {
        syncedLayer = layer;
        world->Refilter(*ownObject);
    }
}

void Collider::SyncFromTransform() {
    if (transform->WorldVersion() == syncedVersion) {
        return;
    }
    // A new parent or a new tree may bring another body; a new scale needs a new shape.
    if (transform->Parent() != syncedParent || &transform->Root() != syncedRoot ||
        Abs(transform->LossyScale()) != builtScale) {
        Reattach();
        return;
    }
    if (partOfBody) {
        attached->SyncPart(*this);
    } else {
        const Vector3 center = WorldCenter();
        const Quaternion rotation = WorldRotation();
        // The version can change while the pose does not, for instance after a move there and
        // back; the Bullet object is then left alone.
        if (center != syncedCenter || rotation != syncedRotation) {
            syncedCenter = center;
            syncedRotation = rotation;
            world->MoveObject(*ownObject, center, rotation);
        }
    }
    syncedVersion = transform->WorldVersion();
}

Rigidbody* Collider::FindBody() const {
    if (!JoinsBodies()) {
        return nullptr;
    }
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        // A body that is out of the world is passed over and the search goes on upwards, so a body
        // higher up can still take the collider.
        if (Rigidbody* body = at->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->InWorld()) {
            return body;
        }
        // A character's own colliders stay the character's, also while it rides in a vehicle.
        if (at != &GetTransform() && at->GetGameObject().GetComponent<CharacterController>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace ruckus

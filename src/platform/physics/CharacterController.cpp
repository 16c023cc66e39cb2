/*
 * Moves an upright capsule through the physics world on request. Move lets a CharacterMover work
 * out how far the capsule gets, then updates the transform, the Bullet object and the stored
 * flags, grounded state and velocity. SimpleMove adds gravity on top and calls Move. The grounded
 * state left by one move feeds the next, and OnEnable clears it.
 */
#include "platform/physics/CharacterController.h"

#include "platform/content/ComponentType.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

// Mirrored objects have negative scales, which would otherwise shrink the capsule to its minimum
// size.
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

const ComponentType<CharacterController> CharacterController::contentType{
    "CharacterController",
    {Field("center", &CharacterController::center), Field("height", &CharacterController::height),
     Field("radius", &CharacterController::radius), Field("slopeLimit", &CharacterController::slopeLimit),
     Field("stepOffset", &CharacterController::stepOffset),
     Field("skinWidth", &CharacterController::skinWidth)}};

CollisionFlags CharacterController::Move(Vector3 motion) {
    // An early return leaves the flags, grounded state and velocity of the previous move as they
    // were.
    if (World() == nullptr || !motion.IsFinite()) {
        return CollisionFlags::None;
    }
    PhysicsWorld& world = *World();
    // Runs before the start position is read and the mover queries the world, so that transforms
    // changed earlier are taken into account.
    world.SyncTransforms();
    const Vector3 start = WorldCenter();
    const CharacterMover mover(world, *OwnObject(), [this](const Collider& other) { return Blocks(other); },
                               {.slopeLimit = slopeLimit, .stepOffset = stepOffset, .skinWidth = skinWidth});
    const CharacterMover::Result result = mover.Move(start, motion, grounded);

    // The centre sits at a fixed offset from the object's position, so the object moves as far.
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + (result.center - start));
    // WorldCenter is read again after the transform has moved, so the Bullet object follows at
    // once.
    PlaceOwnObject(WorldCenter());

    flags = result.flags;
    grounded = HasFlag(flags, CollisionFlags::Below);
    const float deltaTime = Time::DeltaTime();
    // Uses the distance covered, not the motion asked for, so a blocked character reports a lower
    // speed. A zero frame time gives zero instead of a division by zero.
    velocity = deltaTime > 0.0f ? (result.center - start) / deltaTime : Vector3::Zero;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    if (World() == nullptr || !speed.IsFinite()) {
        return grounded;
    }
    const float deltaTime = Time::DeltaTime();
    // Landing drops the speed gathered in the fall, yet gravity is still added below. The small
    // downward motion lets Move find the ground again. With gravity -10 and a frame of 0.02 s,
    // fallSpeed is -0.2 on the ground and -0.4 after a following frame in the air.
    fallSpeed = grounded ? 0.0f : fallSpeed;
    fallSpeed += World()->Gravity().y * deltaTime;
    Move(Vector3{speed.x, fallSpeed, speed.z} * deltaTime);
    return grounded;
}

void CharacterController::SetCenter(Vector3 value) {
    SetPoint("center", center, value);
}

void CharacterController::SetHeight(float value) {
    SetDimension("height", height, value);
}

void CharacterController::SetRadius(float value) {
    SetDimension("radius", radius, value);
}

void CharacterController::SetSlopeLimit(float value) {
    if (AcceptDimension("slope limit", value)) {
        // The slope limit, step offset and skin width are not part of the shape. Move reads them
        // on each call, so their setters need no rebuild.
        slopeLimit = std::min(value, 90.0f);
    }
}

void CharacterController::SetStepOffset(float value) {
    if (AcceptDimension("step offset", value)) {
        stepOffset = value;
    }
}

void CharacterController::SetSkinWidth(float value) {
    if (AcceptDimension("skin width", value)) {
        skinWidth = value;
    }
}

// Motion state from before a disable must not carry over, or an old fallSpeed would continue in
// the first SimpleMove.
void CharacterController::OnEnable() {
    grounded = false;
    flags = CollisionFlags::None;
    velocity = Vector3::Zero;
    fallSpeed = 0.0f;
    Collider::OnEnable();
}

BulletPtr<btCollisionShape> CharacterController::BuildShape(Vector3 scale) const {
    // Axis 1 is Y, matching the identity rotation from WorldRotation that keeps the capsule
    // upright.
    return CapsuleShape::Build(radius, height, 1, Abs(scale));
}

BulletPtr<btCollisionObject> CharacterController::CreateOwnObject(btCollisionShape& shape) const {
    // A kinematic body, so that dynamic bodies it walks into are pushed with its speed.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    auto* body = new btRigidBody(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps Bullet from putting the body to sleep while the character stands still.
    body->setActivationState(DISABLE_DEACTIVATION);
    return BulletPtr<btCollisionObject>(body);
}

bool CharacterController::Blocks(const Collider& other) const {
    // Triggers and colliders below this object in the hierarchy are ruled out first. MayTouch
    // needs a world, which Move has checked before the mover calls back here.
    return !other.IsTrigger() && !other.GetTransform().IsChildOf(GetTransform()) &&
           World()->MayTouch(*this, other);
}

void CharacterController::OnValidate() {
    FixPoint("center", center);
    FixDimension("height", height, 2.0f);
    FixDimension("radius", radius, 0.5f);
    FixDimension("slope limit", slopeLimit, 45.0f);
    // The upper bound is applied separately, as in SetSlopeLimit, so content cannot exceed 90
    // degrees either.
    slopeLimit = std::min(slopeLimit, 90.0f);
    FixDimension("step offset", stepOffset, 0.3f);
    FixDimension("skin width", skinWidth, 0.08f);
}

} // namespace ruckus

#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsQuery.h"

class btCollisionObject;

namespace ruckus {

class PhysicsWorld;

/// The sweeps of one character move: an upright capsule (its own object in the world) is lifted
/// by the step height, slid along the wanted horizontal motion, and put down again, the way a
/// walker climbs a stair. A lift that ends on ground too steep to stand on is undone.
class CharacterMover {
public:
    struct Settings {
        float slopeLimit = 45.0f;
        float stepOffset = 0.3f;
        float skinWidth = 0.08f;
    };
    struct Result {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
    };

    /// self carries the capsule shape; blocks says which colliders stop it.
    CharacterMover(PhysicsWorld& world, btCollisionObject& self, PhysicsQuery::Accept blocks,
                   Settings settings);

    /// Moves a capsule centred at start by motion; only a grounded capsule climbs steps.
    Result Move(Vector3 start, Vector3 motion, bool wasGrounded) const;

private:
    struct Pass {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
        /// The last ground met was too steep to stand on.
        bool steepGround = false;
    };

    Pass RunPasses(Vector3 start, Vector3 motion, float step) const;
    /// Moves straight along a unit direction until blocked; returns how far it got.
    float MoveStraight(Vector3& center, Vector3 direction, float distance, bool& blocked) const;
    void SlideSides(Pass& pass, Vector3 motion) const;
    void SlideDown(Pass& pass, float distance) const;
    /// Pushes a capsule that starts inside something out of it.
    Vector3 Depenetrate(Vector3 center) const;
    bool Sweep(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const;
    bool Walkable(Vector3 normal) const;
    /// Whether the surface at a contact below the capsule can be stood on. A capsule resting on
    /// the edge of a step meets the edge at a slant, so the faces on both sides are looked at too.
    bool StandsOn(const RaycastHit& hit, Vector3 center) const;

    PhysicsWorld& world;
    btCollisionObject& self;
    PhysicsQuery::Accept blocks;
    Settings settings;
    float minGroundNormalY;
};

} // namespace ruckus

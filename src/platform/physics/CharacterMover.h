#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsQuery.h"

#include <limits>
#include <optional>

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
        /// The height of the last ground stood on (lowest float when none was).
        float groundHeight = std::numeric_limits<float>::lowest();
    };

    Pass RunPasses(Vector3 start, Vector3 motion, float step) const;
    /// Moves straight along a unit direction until blocked; returns how far it got.
    float MoveStraight(Vector3& center, Vector3 direction, float distance, bool& blocked) const;
    /// How far along direction the capsule may go towards a hit, stopping skinWidth off the
    /// surface (measured along its normal).
    float StopDistance(const RaycastHit& hit, Vector3 direction, float wanted) const;
    /// Moves center along remaining up to the first blocking hit; remaining keeps what is left.
    /// False when nothing was in the way.
    bool SweepAlong(Vector3& center, Vector3& remaining, RaycastHit& hit) const;
    void SlideSides(Pass& pass, Vector3 motion) const;
    void SlideDown(Pass& pass, float distance) const;
    /// Pushes a capsule that starts inside something out of it.
    Vector3 Depenetrate(Vector3 center) const;
    bool Sweep(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const;
    /// From the capsule's centre down to its lowest point.
    float BottomOffset() const;
    bool Walkable(Vector3 normal) const;
    /// Whether a contact that looks walkable in a sideways move is a slope and not the rounded
    /// bottom of the capsule meeting the edge of a step.
    bool IsSlope(const RaycastHit& hit) const;
    /// The height of the surface a contact below the capsule stands on, or none when it is too
    /// steep. A capsule resting on the edge of a step meets the edge at a slant, so the faces on
    /// both sides of the contact are looked at too.
    std::optional<float> StandingHeight(const RaycastHit& hit, Vector3 center) const;

    PhysicsWorld& world;
    btCollisionObject& self;
    PhysicsQuery::Accept blocks;
    Settings settings;
    float minGroundNormalY;
};

} // namespace ruckus

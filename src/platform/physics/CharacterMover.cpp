#include "platform/physics/CharacterMover.h"

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ruckus {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;
/// Motions and distances below this are no motion.
constexpr float kTiny = 1e-5f;
/// Less penetration than this is left alone (Bullet's contacts jitter by about this much).
constexpr float kMinPenetration = 1e-3f;
/// How far a lift must gain before undoing it is worth it.
constexpr float kMinRise = 1e-4f;
/// Rounding allowed on the height of a step.
constexpr float kStepTolerance = 1e-3f;
/// Against surfaces met at a shallower angle than this, the capsule only slides.
constexpr float kMinApproach = 0.05f;
/// Contacts with a normal this far up count as ground below the capsule.
constexpr float kBelowNormalY = 1e-3f;
/// The probes beside a ground contact: sideways offset and half length of the vertical ray.
constexpr float kProbeOffset = 0.02f;
constexpr float kProbeReach = 0.05f;

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, btCollisionObject& self, PhysicsQuery::Accept blocks,
                               Settings settings)
    : world(world), self(self), blocks(std::move(blocks)), settings(settings),
      minGroundNormalY(std::cos(Mathf::Clamp(settings.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f) {}

CharacterMover::Result CharacterMover::Move(Vector3 start, Vector3 motion, bool wasGrounded) const {
    const Vector3 center = Depenetrate(start);
    const bool mayStep = settings.stepOffset > 0.0f && wasGrounded && motion.y <= 0.0f &&
                         Horizontal(motion).SqrMagnitude() > kTiny * kTiny;
    Pass pass = RunPasses(center, motion, mayStep ? settings.stepOffset : 0.0f);
    const float bottom = center.y - BottomOffset();
    const bool tooSteep = pass.steepGround && pass.center.y > center.y + kMinRise;
    const bool tooHigh = pass.groundHeight > bottom + settings.stepOffset + kStepTolerance;
    if (mayStep && (tooSteep || tooHigh)) {
        // The lift carried the capsule onto a slope it may not climb, or caught the edge of a
        // step higher than it may climb on the way down.
        pass = RunPasses(center, motion, 0.0f);
    }
    return {pass.center, pass.flags};
}

CharacterMover::Pass CharacterMover::RunPasses(Vector3 start, Vector3 motion, float step) const {
    Pass pass{start};
    const float rise = std::max(motion.y, 0.0f);
    float climbed = 0.0f;
    if (step + rise > kTiny) {
        bool blocked = false;
        climbed = MoveStraight(pass.center, Vector3::Up, step + rise, blocked);
        if (blocked && rise > 0.0f) {
            pass.flags |= CollisionFlags::Above;
        }
    }
    SlideSides(pass, Horizontal(motion));
    const float drop = std::max(-motion.y, 0.0f) + std::max(climbed - rise, 0.0f);
    if (drop > kTiny) {
        SlideDown(pass, drop);
    }
    return pass;
}

float CharacterMover::MoveStraight(Vector3& center, Vector3 direction, float distance, bool& blocked) const {
    const Vector3 start = center;
    Vector3 remaining = direction * distance;
    RaycastHit hit;
    blocked = SweepAlong(center, remaining, hit);
    return Vector3::Dot(center - start, direction);
}

bool CharacterMover::SweepAlong(Vector3& center, Vector3& remaining, RaycastHit& hit) const {
    const float length = remaining.Magnitude();
    const Vector3 direction = remaining / length;
    if (!Sweep(center, direction, length + settings.skinWidth, hit)) {
        center += remaining;
        remaining = Vector3::Zero;
        return false;
    }
    const float moved = StopDistance(hit, direction, length);
    center += direction * moved;
    remaining = direction * (length - moved);
    return true;
}

void CharacterMover::SlideSides(Pass& pass, Vector3 motion) const {
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
        RaycastHit hit;
        if (!SweepAlong(pass.center, remaining, hit)) {
            return;
        }
        Vector3 normal = hit.normal;
        if (!Walkable(normal) || !IsSlope(hit)) {
            // Too steep to walk up, or the edge of a step: it blocks like a wall, so sliding
            // never climbs it.
            pass.flags |= CollisionFlags::Sides;
            normal = Horizontal(normal).Normalized();
        }
        remaining -= normal * Vector3::Dot(remaining, normal);
        if (Vector3::Dot(remaining, motion) <= 0.0f) {
            return;
        }
    }
}

void CharacterMover::SlideDown(Pass& pass, float distance) const {
    Vector3 remaining = Vector3::Down * distance;
    for (int i = 0; i < kMaxSlides && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
        RaycastHit hit;
        if (!SweepAlong(pass.center, remaining, hit)) {
            return;
        }
        if (hit.normal.y > kBelowNormalY) {
            pass.flags |= CollisionFlags::Below;
        }
        const std::optional<float> standing = StandingHeight(hit, pass.center);
        pass.steepGround = !standing.has_value();
        if (standing.has_value()) {
            pass.groundHeight = *standing;
            return;
        }
        // Slides down along ground too steep to stand on.
        remaining -= hit.normal * Vector3::Dot(remaining, hit.normal);
        if (remaining.y >= 0.0f) {
            return;
        }
    }
}

float CharacterMover::StopDistance(const RaycastHit& hit, Vector3 direction, float wanted) const {
    const float approach = std::max(-Vector3::Dot(direction, hit.normal), kMinApproach);
    return std::clamp(hit.distance - settings.skinWidth / approach, 0.0f, wanted);
}

Vector3 CharacterMover::Depenetrate(Vector3 center) const {
    for (int i = 0; i < kMaxPushes; ++i) {
        world.MoveObject(self, center, Quaternion::Identity);
        const std::vector<PhysicsQuery::ProbeContact> contacts = PhysicsQuery::Contacts(world, self, blocks);
        const auto deepest = std::max_element(contacts.begin(), contacts.end(),
                                              [](const auto& a, const auto& b) { return a.depth < b.depth; });
        if (deepest == contacts.end() || deepest->depth < kMinPenetration) {
            break;
        }
        center += deepest->normal * deepest->depth;
    }
    return center;
}

bool CharacterMover::Sweep(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const {
    const auto& capsule = static_cast<const btConvexShape&>(*self.getCollisionShape());
    return PhysicsQuery::Sweep(world, capsule, from, from + direction * distance, &self, blocks, hit);
}

float CharacterMover::BottomOffset() const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*self.getCollisionShape());
    return capsule.getHalfHeight() + capsule.getRadius();
}

bool CharacterMover::Walkable(Vector3 normal) const {
    return normal.y >= minGroundNormalY;
}

bool CharacterMover::IsSlope(const RaycastHit& hit) const {
    const Vector3 outward = Horizontal(hit.normal).Normalized();
    if (outward == Vector3::Zero) {
        return true;
    }
    // Just off a slope the surface goes on a little lower; just off an edge there is nothing.
    const Vector3 origin = hit.point + outward * kProbeOffset + Vector3::Up * kProbeReach;
    RaycastHit probe;
    return PhysicsQuery::Raycast(world, origin, Vector3::Down, 2.0f * kProbeReach, blocks, probe) &&
           Walkable(probe.normal);
}

std::optional<float> CharacterMover::StandingHeight(const RaycastHit& hit, Vector3 center) const {
    if (Walkable(hit.normal)) {
        return hit.point.y;
    }
    const Vector3 outward = Horizontal(hit.point - center).Normalized();
    if (outward == Vector3::Zero) {
        return std::nullopt;
    }
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 origin = hit.point + outward * (side * kProbeOffset) + Vector3::Up * kProbeReach;
        RaycastHit probe;
        if (PhysicsQuery::Raycast(world, origin, Vector3::Down, 2.0f * kProbeReach, blocks, probe) &&
            Walkable(probe.normal)) {
            return probe.point.y;
        }
    }
    return std::nullopt;
}

} // namespace ruckus

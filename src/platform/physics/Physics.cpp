/*
 * Checks and normalises the arguments of game-code queries, then hands them to PhysicsQuery
 * together with a filter built from the layer mask and the trigger setting. Queries that pass the
 * checks go through SyncedWorld, so pending transform changes are applied before Bullet is asked.
 * The remaining calls forward to the current PhysicsWorld, which holds the state.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

bool HitsTriggers(QueryTriggers triggers) {
    switch (triggers) {
    case QueryTriggers::Ignore:
        return false;
    case QueryTriggers::Collide:
        return true;
    case QueryTriggers::UseGlobal:
        break;
    }
    // Only UseGlobal gets here; the other two values have already decided without asking the
    // world.
    return PhysicsWorld::Current().QueriesHitTriggers();
}

/// A usable ray: finite origin, a direction made unit length, a distance within the reach.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
    // Infinity passes as a distance and is cut to MaxQueryDistance below; zero, negative and NaN
    // distances are refused.
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(maxDistance) || !(maxDistance > 0.0f)) {
        return false;
    }
    direction = direction.Normalized();
    maxDistance = std::min(maxDistance, Physics::MaxQueryDistance);
    // A direction that normalises to zero gives nothing to cast along, so the query ends here.
    return direction != Vector3::Zero;
}

/// The current world with every transform change applied.
PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SyncTransforms();
    return world;
}

} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    if (!PrepareRay(origin, direction, maxDistance)) {
        return false;
    }
    // PrepareRay has changed direction and maxDistance in place. The query relies on that, as it
    // computes the end point and hit distance from a unit direction.
    return PhysicsQuery::Raycast(SyncedWorld(), origin, direction, maxDistance,
                                 PhysicsQuery::MaskAndTriggers(mask, HitsTriggers(triggers)), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    if (!PrepareRay(origin, direction, maxDistance)) {
        return {};
    }
    return PhysicsQuery::RaycastAll(SyncedWorld(), origin, direction, maxDistance,
                                    PhysicsQuery::MaskAndTriggers(mask, HitsTriggers(triggers)));
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    // From (0, 0, 0) to (0, 0, 5) the direction is (0, 0, 5) and the distance 5; Raycast then
    // makes the direction (0, 0, 1). Equal end points give distance 0 and find nothing, and a
    // segment longer than MaxQueryDistance is cut short.
    return Raycast(start, end - start, hit, (end - start).Magnitude(), mask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggers triggers) {
    // The negated comparison also refuses a NaN radius. A zero radius is refused here, whereas
    // OverlapSphere accepts it.
    if (!PrepareRay(origin, direction, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) {
        return false;
    }
    const btSphereShape sphere(radius);
    // The capped distance keeps the end point finite even when the caller passed infinity. The
    // nullptr means that there is no object of the caller's own to leave out.
    return PhysicsQuery::Sweep(SyncedWorld(), sphere, origin, origin + direction * maxDistance, nullptr,
                               PhysicsQuery::MaskAndTriggers(mask, HitsTriggers(triggers)), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    if (!center.IsFinite() || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return {};
    }
    return PhysicsQuery::OverlapSphere(SyncedWorld(), center, radius,
                                       PhysicsQuery::MaskAndTriggers(mask, HitsTriggers(triggers)));
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    PhysicsWorld::Current().SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b) {
    // The matrix answers false when either layer is out of range.
    return PhysicsWorld::Current().Layers().Collide(a, b);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Current().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Current().SetQueriesHitTriggers(value);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

} // namespace ruckus

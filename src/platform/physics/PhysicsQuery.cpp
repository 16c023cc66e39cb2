/*
 * Runs ray casts, convex sweeps and overlap tests on the Bullet world and turns what Bullet
 * reports into colliders. Each query hands Bullet a collector: its needsCollision drops whole
 * objects early through PreAccept, and its addSingleResult maps the object and child index to a
 * Collider and applies the Accept filter to that. Equal ray or sweep fractions are ordered by
 * InstanceId, and overlap results are sorted by it. Collectors hold the filter by reference, so it
 * must outlive the Bullet call they are made for.
 */
#include "platform/physics/PhysicsQuery.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace ruckus {

namespace {

/// The child index Bullet reports for a part of a compound (the triangle of a mesh otherwise).
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet gives no shape info for a plain shape, and -1 then stands for no child.
    return info != nullptr ? info->m_triangleIndex : -1;
}

/// A single collider's own object can be judged before the narrow phase.
bool PreAccept(const btBroadphaseProxy* proxy, const btCollisionObject* self,
               const PhysicsQuery::Accept& accept) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) {
        return false;
    }
    // The tag tells what the user pointer refers to, so it has to be tested before the cast to
    // Collider.
    if (object->getUserIndex() == PhysicsWorld::ColliderObjectTag) {
        return accept(*static_cast<const Collider*>(object->getUserPointer()));
    }
    // A body's shape can be made of several colliders, so the filter cannot judge it as a whole.
    // It is let through, and addSingleResult judges the collider that was hit. Objects with any
    // other tag are skipped.
    return object->getUserIndex() == PhysicsWorld::BodyObjectTag;
}

/// A hit normal in world space, unit length.
Vector3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool normalInWorldSpace) {
    // Only the rotation is applied, because a normal is a direction and must not be shifted by the
    // object's position.
    const btVector3 world = normalInWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
    return FromBullet(world.normalized());
}

struct Candidate {
    float fraction = 1.0f;
    Vector3 normal;
    Collider* collider = nullptr;

    // Orders by fraction, then by the lower InstanceId, so that two colliders hit at the same
    // fraction have a definite order. Both candidates need a collider when the fractions are
    // equal.
    bool Before(const Candidate& other) const {
        return fraction < other.fraction ||
               (fraction == other.fraction && collider->InstanceId() < other.collider->InstanceId());
    }
};

// Gathers ray hits as candidates, either all of them or, with nearestOnly, those found while the
// ray is being shortened.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const PhysicsQuery::Accept& accept, bool nearestOnly)
        : accept(accept), nearestOnly(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(proxy, nullptr, accept); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider =
            PhysicsWorld::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (collider == nullptr || !accept(*collider)) {
            // Returning the fraction unchanged keeps the ray at its present length, so a rejected
            // collider does not hide what lies behind it.
            return m_closestHitFraction;
        }
        hits.push_back({result.m_hitFraction,
                        WorldNormal(*result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                        collider});
        if (nearestOnly) {
            // Shortens the ray so that Bullet can pass over farther objects. Hits at 0.5 and then
            // 0.3 leave both in the list and the fraction at 0.3, which is why Raycast still looks
            // for the minimum. Without nearestOnly the fraction stays at 1 and hits along the full
            // length keep coming.
            m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        }
        // The base class's hasHit() tests this pointer.
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

    std::vector<Candidate> hits;

private:
    const PhysicsQuery::Accept& accept;
    bool nearestOnly;
};

// Keeps just the best hit of a moving convex shape, and leaves out the object given as self.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const btCollisionObject* self, const PhysicsQuery::Accept& accept)
        : self(self), accept(accept) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(proxy, self, accept); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider =
            PhysicsWorld::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (collider == nullptr || !accept(*collider)) {
            return m_closestHitFraction;
        }
        const Candidate candidate{
            result.m_hitFraction,
            WorldNormal(*result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace), collider};
        // At an equal fraction the collider with the lower InstanceId replaces the earlier one.
        if (best.collider == nullptr || candidate.Before(best)) {
            best = candidate;
            point = FromBullet(result.m_hitPointLocal);
        }
        m_closestHitFraction = best.fraction;
        return m_closestHitFraction;
    }

    Candidate best;
    Vector3 point;

private:
    const btCollisionObject* self;
    const PhysicsQuery::Accept& accept;
};

class ContactCollector final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCollector(const btCollisionObject& probe, const PhysicsQuery::Accept& accept)
        : probe(probe), accept(accept) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return PreAccept(proxy, &probe, accept); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapperA, int,
                             int indexA, const btCollisionObjectWrapper* wrapperB, int, int indexB) override {
        // Bullet also reports points where the shapes are close but still apart, with a positive
        // distance. Zero counts as touching.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The normal points from B towards A.
        const bool probeIsA = wrapperA->getCollisionObject() == &probe;
        // The probe can be on either side of the pair, so the other object and its child index
        // must both be taken from the opposite side.
        const btCollisionObject& other = *(probeIsA ? wrapperB : wrapperA)->getCollisionObject();
        Collider* collider = PhysicsWorld::ColliderOf(other, probeIsA ? indexB : indexA);
        if (collider != nullptr && accept(*collider)) {
            // The stored normal points from the other collider towards the probe, hence the sign
            // change when the probe is B. Depth is the negated distance: -0.02 becomes 0.02.
            const btVector3 out = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            contacts.push_back({collider, FromBullet(out), -point.getDistance()});
        }
        return 0.0f;
    }

    std::vector<PhysicsQuery::ProbeContact> contacts;

private:
    const btCollisionObject& probe;
    const PhysicsQuery::Accept& accept;
};

// Bullet's fraction is relative to the whole cast: 0.25 of a length of 40 gives a distance of 10.
// The direction must be unit length for the point to agree with it.
RaycastHit ToHit(const Candidate& candidate, Vector3 origin, Vector3 direction, float length) {
    const float distance = candidate.fraction * length;
    return {origin + direction * distance, candidate.normal, distance, candidate.collider};
}

std::vector<Candidate> CastRay(const PhysicsWorld& world, Vector3 origin, Vector3 direction,
                               float maxDistance, const PhysicsQuery::Accept& accept, bool nearestOnly) {
    RayCollector collector(accept, nearestOnly);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * maxDistance);
    world.Dynamics().rayTest(from, to, collector);
    // The list is a member of the collector, so without the move it would be copied.
    return std::move(collector.hits);
}

} // namespace

PhysicsQuery::Accept PhysicsQuery::MaskAndTriggers(LayerMask mask, bool hitTriggers) {
    // The mask and flag are captured by value, so the filter stays usable after this function
    // returns.
    return [mask, hitTriggers](const Collider& collider) {
        return mask.Contains(collider.GetGameObject().Layer()) && (hitTriggers || !collider.IsTrigger());
    };
}

bool PhysicsQuery::Raycast(const PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                           const Accept& accept, RaycastHit& hit) {
    const std::vector<Candidate> hits = CastRay(world, origin, direction, maxDistance, accept, true);
    if (hits.empty()) {
        return false;
    }
    const auto nearest = std::min_element(hits.begin(), hits.end(),
                                          [](const Candidate& a, const Candidate& b) { return a.Before(b); });
    hit = ToHit(*nearest, origin, direction, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(const PhysicsWorld& world, Vector3 origin, Vector3 direction,
                                                 float maxDistance, const Accept& accept) {
    std::vector<Candidate> hits = CastRay(world, origin, direction, maxDistance, accept, false);
    std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) { return a.Before(b); });
    std::vector<RaycastHit> result;
    std::vector<const Collider*> seen;
    for (const Candidate& candidate : hits) {
        // One collider can be hit several times, for instance on several triangles of a mesh. The
        // list is already sorted, so the first hit seen is the nearest and later ones are dropped.
        if (std::find(seen.begin(), seen.end(), candidate.collider) == seen.end()) {
            seen.push_back(candidate.collider);
            result.push_back(ToHit(candidate, origin, direction, maxDistance));
        }
    }
    return result;
}

bool PhysicsQuery::Sweep(const PhysicsWorld& world, const btConvexShape& shape, Vector3 from, Vector3 to,
                         const btCollisionObject* self, const Accept& accept, RaycastHit& hit) {
    const float length = (to - from).Magnitude();
    // Also refuses a NaN length. A sweep that goes nowhere finds nothing, even if the shape
    // already overlaps something.
    if (!(length > 0.0f)) {
        return false;
    }
    SweepCollector collector(self, accept);
    // The same rotation at both ends makes the shape slide without turning.
    const btQuaternion upright(0.0f, 0.0f, 0.0f, 1.0f);
    world.Dynamics().convexSweepTest(&shape, btTransform(upright, ToBullet(from)),
                                     btTransform(upright, ToBullet(to)), collector);
    if (collector.best.collider == nullptr) {
        return false;
    }
    // The point is the contact Bullet reported, not a place on the path as in ToHit. The distance
    // is how far the shape travelled: a fraction of 0.5 over a length of 8 gives 4.
    hit = {collector.point, collector.best.normal, collector.best.fraction * length, collector.best.collider};
    return true;
}

std::vector<PhysicsQuery::ProbeContact>
PhysicsQuery::Contacts(const PhysicsWorld& world, btCollisionObject& probe, const Accept& accept) {
    ContactCollector collector(probe, accept);
    world.Dynamics().contactTest(&probe, collector);
    return std::move(collector.contacts);
}

std::vector<Collider*> PhysicsQuery::OverlapSphere(const PhysicsWorld& world, Vector3 center, float radius,
                                                   const Accept& accept) {
    btSphereShape sphere(radius);
    // The probe is never added to the world; it and its shape only need to last for the test
    // below.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion(0.0f, 0.0f, 0.0f, 1.0f), ToBullet(center)));
    return Overlapping(world, probe, accept);
}

std::vector<Collider*> PhysicsQuery::Overlapping(const PhysicsWorld& world, btCollisionObject& probe,
                                                 const Accept& accept) {
    std::vector<Collider*> found;
    for (const ProbeContact& contact : Contacts(world, probe, accept)) {
        found.push_back(contact.collider);
    }
    // A collider appears once for each contact point. Sorting by id puts its entries side by side,
    // which std::unique needs because it only removes neighbours.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace ruckus

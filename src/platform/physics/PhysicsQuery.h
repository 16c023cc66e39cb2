#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

#include <functional>
#include <vector>

class btCollisionObject;
class btConvexShape;

namespace ruckus {

class Collider;
class PhysicsWorld;

/// Ray, sweep and overlap tests against a world as it stands (callers sync transforms first).
/// Every result is the same for the same world: ties between equally near hits go to the lower
/// collider id, and lists come in a fixed order.
class PhysicsQuery {
public:
    using Accept = std::function<bool(const Collider&)>;

    /// A contact of a probe with a collider: the direction that pushes the probe out, and how far.
    struct ProbeContact {
        Collider* collider = nullptr;
        Vector3 normal;
        float depth = 0.0f;
    };

    /// The accept test of the public queries: the layer mask, and triggers only if asked for.
    static Accept MaskAndTriggers(LayerMask mask, bool hitTriggers);

    /// The nearest accepted hit along a unit direction within maxDistance.
    static bool Raycast(const PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                        const Accept& accept, RaycastHit& hit);
    /// Every accepted collider the ray crosses, nearest first, each once (at its nearest point).
    static std::vector<RaycastHit> RaycastAll(const PhysicsWorld& world, Vector3 origin, Vector3 direction,
                                              float maxDistance, const Accept& accept);
    /// The first accepted collider a convex shape meets moving from one point to another without
    /// turning; distance is how far the shape got.
    static bool Sweep(const PhysicsWorld& world, const btConvexShape& shape, Vector3 from, Vector3 to,
                      const btCollisionObject* self, const Accept& accept, RaycastHit& hit);
    /// Accepted colliders that touch or overlap a probe object, with how to push the probe out.
    static std::vector<ProbeContact> Contacts(const PhysicsWorld& world, btCollisionObject& probe,
                                              const Accept& accept);
    /// Accepted colliders that touch or overlap a sphere, each once, by instance id.
    static std::vector<Collider*> OverlapSphere(const PhysicsWorld& world, Vector3 center, float radius,
                                                const Accept& accept);
    /// Accepted colliders that touch or overlap a probe object, each once, by instance id.
    static std::vector<Collider*> Overlapping(const PhysicsWorld& world, btCollisionObject& probe,
                                              const Accept& accept);
};

} // namespace ruckus

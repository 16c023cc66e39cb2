#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace ruckus {

class Collider;

/// Whether a query sees trigger volumes.
enum class QueryTriggers {
    /// As Physics::QueriesHitTriggers says (true unless changed).
    UseGlobal,
    Ignore,
    Collide,
};

/// The physics of the current engine, for game code: queries, gravity and the collision rules.
/// Queries see every transform change made before them. Directions need not be unit length;
/// a zero or non-finite direction, origin or distance finds nothing.
class Physics {
public:
    /// The nearest collider along a ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::All(),
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider the ray crosses, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = Mathf::Infinity,
                                              LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The nearest collider on the segment from start to end.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = LayerMask::All(),
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The first collider a sphere meets moving along a ray; hit.distance is how far it got.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::All(),
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider that touches or overlaps the sphere, once each, in a fixed order. The
    /// pointers are valid for this frame.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Stops (or restarts) contacts between two colliders; queries still see both.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    /// Whether colliders on layers a and b touch each other (all pairs do until set otherwise).
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Applies transform changes to the physics now (queries and steps do it themselves).
    static void SyncTransforms();

    /// Rays and casts reach no further than this, whatever distance they are given.
    static constexpr float MaxQueryDistance = 100000.0f;
};

} // namespace ruckus

/*
 * Checks ray, segment, sphere-sweep and overlap queries, and collider bounds, against small scenes
 * whose answers can be worked out by hand. Tests place objects through the helpers of the
 * PhysicsScene fixture, call a static Physics function and read the RaycastHit or the collider
 * list it gives back. No simulation step is run here, so a query must see objects as soon as they
 * are created, moved or switched off. The global trigger switch is shared by all queries, so the
 * test that varies it sets it before each ray.
 */
#include "platform/physics/Physics.h"

#include "PhysicsScene.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ruckus {
namespace {

// Sorting makes the comparison independent of the order in which a query returns colliders.
// Duplicates are kept, so a collider listed twice still fails the test.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->Name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Along +z from the origin: a trigger volume on layer 2, a wall on layer 0, a wall on layer 9.
class RayScene : public PhysicsScene {
protected:
    // A size of one puts the front faces half a unit before the centres: 2.5 for the zone, 4.5 for
    // the near wall and 7.5 for the far one. The expected distances below are these numbers.
    RayScene() {
        Trigger("zone", {0, 0, 3}, Vector3::One).SetLayer(2);
        Box("near", {0, 0, 5}, Vector3::One);
        Box("far", {0, 0, 8}, Vector3::One).SetLayer(9);
    }
};

struct RayCase {
    const char* label;
    LayerMask mask;
    QueryTriggers triggers;
    bool globalHitsTriggers;
    float maxDistance;
    const char* expected; // null: no hit
    float distance;
};

TEST_F(RayScene, RaycastFindsTheNearestColliderTheMaskAndTriggerRuleAllow) {
    // Each row changes the mask, the trigger rule or the reach, so that a different collider
    // becomes the nearest one allowed. With layers 0 and 2 masked out, for instance, the ray
    // passes the zone and the near wall and meets layer 9 at 7.5.
    const RayCase cases[] = {
        {"triggers hit by default", LayerMask::All(), QueryTriggers::UseGlobal, true, 100, "zone", 2.5f},
        {"triggers ignored", LayerMask::All(), QueryTriggers::Ignore, true, 100, "near", 4.5f},
        {"global switch off", LayerMask::All(), QueryTriggers::UseGlobal, false, 100, "near", 4.5f},
        {"explicit collide beats the switch", LayerMask::All(), QueryTriggers::Collide, false, 100, "zone",
         2.5f},
        {"layer 0 masked out", LayerMask::All().Except(0).Except(2), QueryTriggers::Collide, true, 100, "far",
         7.5f},
        {"only layer 9", LayerMask::Only(9), QueryTriggers::Collide, true, 100, "far", 7.5f},
        {"short of the wall", LayerMask::All(), QueryTriggers::Ignore, true, 4.4f, nullptr, 0},
        {"empty mask", LayerMask::None(), QueryTriggers::Collide, true, 100, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, 4.5
        // and not 2.25 for the near wall.
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->Name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
        }
    }
}

TEST_F(RayScene, RaycastAllListsEveryColliderOnceNearestFirst) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "zone");
    EXPECT_EQ(hits[1].collider->Name(), "near");
    EXPECT_EQ(hits[2].collider->Name(), "far");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(RayScene, LinecastStopsAtTheSegmentEnd) {
    RaycastHit hit;
    // The end at 4.4 is just short of the wall's face at 4.5. Triggers are ignored, as the zone at
    // 2.5 would otherwise be hit first.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}, hit, LayerMask::All(), QueryTriggers::Ignore));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit, LayerMask::All(), QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->Name(), "near");
}

TEST_F(RayScene, BadQueriesFindNothing) {
    RaycastHit hit;
    // A zero or NaN direction cannot be normalized, and a negative length or radius describes no
    // shape. Such input has to give false or an empty list.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Zero, hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, NAN}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit, 100));
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 1.0f).empty());
}

TEST_F(PhysicsScene, QueriesSeeTransformChangesAtOnce) {
    GameObject& wall = Box("wall", {0, 0, 5}, Vector3::One);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    // No step runs between the move and the next ray, so the query itself must pick up the new
    // pose: 10 - 0.5 = 9.5.
    wall.GetTransform().SetPosition({0, 0, 10});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The scale multiplies the collider's size, so the wall is now 4 deep and its face lies at 10
    // - 2 = 8.
    wall.GetTransform().SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST_F(PhysicsScene, AHitOnAPartOfABodyNamesThePartAndItsBody) {
    Rigidbody& car = Crate("car", {0, 0, 5}, Vector3::One);
    car.SetKinematic(true);
    GameObject& roof = Box("roof", {0, 2, 5}, Vector3::One);
    // Once parented, the roof has no body of its own and its collider counts as part of the car's
    // body. A hit therefore names the roof as collider but the car as rigidbody.
    roof.GetTransform().SetParent(&car.GetTransform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->Name(), "roof");
    EXPECT_EQ(hit.GetRigidbody(), &car);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->Name(), "car");
    EXPECT_EQ(hit.GetGameObject(), &car.GetGameObject());
}

TEST_F(PhysicsScene, OverlapSphereListsEachColliderInRangeOnce) {
    Floor();
    Rigidbody& car = Crate("car", {0, 0.5f, 0}, {2, 1, 2});
    GameObject& wheel = Sphere("wheel", {1, 0.3f, 1}, 0.3f);
    wheel.GetTransform().SetParent(&car.GetTransform());
    Trigger("sensor", {0, 1, 0}, {3, 1, 3}).GetTransform().SetParent(&car.GetTransform());
    // The rock's centre is about 2.55 from the query centre, and less its radius of 0.5 that is
    // 2.05, inside the range of 3. The far rock's surface is about 9.5 away.
    Sphere("rock", {0, 0, 2.5f}, 0.5f).SetLayer(9);
    Sphere("far rock", {0, 0, 10}, 0.5f);

    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f)),
              (std::vector<std::string>{"car", "floor", "rock", "sensor", "wheel"}));
    // The mask drops the rock on layer 9 and the trigger rule drops the sensor. The car's two
    // solid colliders stay as separate entries although they share one body.
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f, LayerMask::All().Except(9), QueryTriggers::Ignore)),
        (std::vector<std::string>{"car", "floor", "wheel"}));
}

TEST_F(PhysicsScene, SphereCastStopsWhereTheSphereTouches) {
    Box("wall", {0, 0, 5}, Vector3::One);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->Name(), "wall");
    // The distance is how far the sphere's centre travels, 4.5 - 0.5 = 4, while the hit point lies
    // on the wall's face at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsScene, MeshCollidersAreHitOnTheirTrianglesAndMalformedMeshesOnNothing) {
    GameObject& ground = GameObject::Create("ground");
    ground.GetTransform().SetPosition({0, 1, 0});
    MeshCollider& mesh = ground.AddComponent<MeshCollider>();
    // Two triangles form a 10 by 10 square in local space, which the object's position lifts to y
    // = 1. For the order 0, 2, 1 the cross product of the edges points up, as does the expected
    // normal.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::Down, hit, 100));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({6, 5, 1}, Vector3::Down, hit, 100));

    // Index 7 refers to a vertex that does not exist. The ray would have hit the former square, so
    // a miss also proves that the old shape is gone.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.1f}, Vector3::Down, hit, 100));
}

TEST_F(PhysicsScene, ColliderBoundsFollowTheObject) {
    GameObject& box = Box("box", {1, 2, 3}, {2, 4, 6});
    // Only x is doubled, so a size of 2, 4, 6 becomes 4, 4, 6 while the centre stays at the
    // object's position.
    box.GetTransform().SetLocalScale({2, 1, 1});
    const Bounds bounds = box.GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-3f);
    EXPECT_NEAR(bounds.Size().x, 4.0f, 1e-2f);
    EXPECT_NEAR(bounds.Size().y, 4.0f, 1e-2f);
    EXPECT_NEAR(bounds.Size().z, 6.0f, 1e-2f);
}

} // namespace
} // namespace ruckus

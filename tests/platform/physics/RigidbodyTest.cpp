/*
 * Runs the simulation and checks how bodies fall, rest, take forces and carry the colliders
 * parented below them. Most tests build a scene with the PhysicsScene helpers, advance it with
 * Steps and compare positions with values derived from the box sizes; a step lasts 0.02 s. Changes
 * to a body or its transform are made between steps, and some must show at once while others need
 * the next step. The last test does without the fixture and builds a whole engine twice to compare
 * two runs.
 */
#include "platform/physics/Rigidbody.h"

#include "PhysicsScene.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus {
namespace {

TEST_F(PhysicsScene, ABodyFallsAndComesToRestOnABox) {
    Floor();
    Box("pedestal", {0, 1, 0}, {2, 2, 2});
    Rigidbody& crate = Crate("crate", {0.2f, 6, 0});
    // Fifteen steps are 0.3 s, too short to cover the 3.5 units down to the pedestal, so the crate
    // is still in free fall when its speed is read.
    Steps(15);
    EXPECT_LT(crate.Velocity().y, -2.0f);
    EXPECT_LT(crate.GetTransform().Position().y, 6.0f);

    Steps(300);
    // The pedestal's top is at 1 + 1 = 2 and half the crate adds 0.5. The long run also gives the
    // crate time to fall asleep.
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.5f, 0.02f);
    EXPECT_NEAR(crate.Velocity().Magnitude(), 0.0f, 0.01f);
    EXPECT_TRUE(crate.IsSleeping());
}

TEST_F(PhysicsScene, CollidersBelowABodyMoveWithIt) {
    Floor();
    Rigidbody& cart = Crate("cart", {0, 3, 0}, {2, 0.5f, 1});
    GameObject& mast = Box("mast", {0, 4, 0}, {0.2f, 1.5f, 0.2f});
    // Parenting keeps the mast's world position, so its centre stays 1 above the cart's.
    mast.GetTransform().SetParent(&cart.GetTransform());
    Steps(200);
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.25f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, hit, 20));
    EXPECT_EQ(hit.collider->Name(), "mast");
    // The cart rests at 0.25, the mast's centre is 1 higher and half its height is 0.75, which
    // puts the top at 2.0.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.05f);
}

TEST_F(PhysicsScene, ForcesFollowTheirModes) {
    Rigidbody& ball = Sphere("ball", {0, 10, 0}, 0.5f).AddComponent<Rigidbody>();
    // A mass other than 1 tells the modes apart: an impulse of 4 gives a speed of 4 / 2 = 2, while
    // a velocity change of 3 gives 3 whatever the mass.
    ball.SetMass(2.0f);
    ball.SetUseGravity(false);

    ball.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-4f);
    ball.AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball.Velocity().y, 3.0f, 1e-4f);
    // Unlike the two modes above, a plain force acts over time and is read after a step: 100 / 2 *
    // 0.02 = 1.
    ball.AddForce({0, 0, 100}, ForceMode::Force);
    Steps(1);
    EXPECT_NEAR(ball.Velocity().z, 100.0f / 2.0f * 0.02f, 1e-3f);

    ball.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball.AngularVelocity().y, 5.0f, 1e-4f);
    ball.SetFreezeRotation(true);
    // The spin of 5 from the line above is cleared first, so that any rotation seen afterwards
    // could only come from the torque, which a frozen body must not take up.
    ball.SetAngularVelocity(Vector3::Zero);
    ball.AddRelativeTorque({0, 0, 50}, ForceMode::Impulse);
    EXPECT_EQ(ball.AngularVelocity(), Vector3::Zero);

    // One NaN in the velocity would spread to the position and to whatever the body touches, so
    // such a force must leave the velocity finite.
    ball.AddForce({NAN, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(ball.Velocity().IsFinite());
}

TEST_F(PhysicsScene, WritingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    Rigidbody& ball = Sphere("ball", {0, 10, 0}, 0.5f).AddComponent<Rigidbody>();
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    Steps(5);
    // The body must treat the written position as a jump and not as motion. It goes on from 50 at
    // its old speed, 1 * 0.02 = 0.02 further after one step, and gains no velocity from the
    // distance jumped.
    ball.GetTransform().SetPosition({50, 10, 0});
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsScene, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    Rigidbody& pusher = Crate("pusher", {-3, 0.5f, 0});
    pusher.SetKinematic(true);
    Rigidbody& crate = Crate("crate", {0, 0.5f, 0});
    for (int i = 0; i < 50; ++i) {
        // Moving 0.1 per step is a speed of 5, and 50 steps take the pusher from -3 to 2. The
        // crate cannot be nearer than one box width, so it ends at about 3 or beyond.
        pusher.GetTransform().SetPosition(pusher.GetTransform().Position() + Vector3{0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.Position().x, 2.0f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f);
}

TEST_F(PhysicsScene, ABodyAddedOrRemovedAtRunTimeTakesOrGivesBackItsColliders) {
    Floor();
    GameObject& prop = Box("prop", {0, 3, 0}, Vector3::One);
    // Without a Rigidbody the collider is fixed in the world, so the height stays at 3 with
    // nothing below to hold it up.
    Steps(10);
    EXPECT_EQ(prop.GetTransform().Position().y, 3.0f);

    Rigidbody& body = prop.AddComponent<Rigidbody>();
    // The collider existed before the body, so adding the body has to take it over at once,
    // without a step.
    EXPECT_EQ(prop.GetComponent<BoxCollider>()->AttachedRigidbody(), &body);
    Steps(100);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 0.02f);

    // Disabling the body returns the collider to the static world. The prop then hangs where it is
    // put, and rays still find its top at 3 + 0.5.
    body.SetEnabled(false);
    EXPECT_EQ(prop.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    prop.GetTransform().SetPosition({0, 3, 0});
    Steps(10);
    EXPECT_EQ(prop.GetTransform().Position().y, 3.0f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, hit, 20));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsScene, InstantiatedCopiesOfABodyAreBodiesOfTheirOwn) {
    Floor();
    Rigidbody& original = Crate("crate", {0, 2, 0});
    original.SetMass(3.0f);
    // The copy is placed 5 units away so that the two crates never touch. The mass of 3 shows that
    // settings are copied along, and both must fall by themselves.
    GameObject& copy = Object::Instantiate(original.GetGameObject(), {5, 2, 0}, Quaternion::Identity);
    Steps(100);
    Rigidbody* copied = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Mass(), 3.0f);
    EXPECT_NEAR(copy.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy.GetTransform().Position().x, 5.0f, 0.02f);
    EXPECT_NEAR(original.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsScene, ANonConvexMeshBelowABodyMovesWithItWithoutTouchingIt) {
    Floor();
    Rigidbody& crate = Crate("crate", {0, 3, 0});
    GameObject& plate = GameObject::Create("plate");
    plate.GetTransform().SetParent(&crate.GetTransform());
    // The plate lies 0.05 below the crate's top and reaches 0.5 beyond its sides.
    plate.GetTransform().SetLocalPosition({0, 0.45f, 0});
    MeshCollider& mesh = plate.AddComponent<MeshCollider>();
    mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    EXPECT_EQ(mesh.AttachedRigidbody(), &crate);
    Steps(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 0.01f);
    RaycastHit hit;
    // At x = 0.8 the ray passes beside the crate, which ends at 0.5, and can only meet the plate
    // or the floor. The plate has come down with the crate to 0.5 + 0.45 = 0.95.
    ASSERT_TRUE(Physics::Raycast({0.8f, 5, 0}, Vector3::Down, hit, 10));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, 0.95f, 0.02f);
}

/// Positions of a small pile of bodies after a fixed run, in a fresh engine each time.
std::vector<Vector3> RunPile() {
    Engine engine({.name = "pile"});
    // The objects below are created without naming an engine, so the scope has to be in place
    // first. Being declared later, it also ends before the engine does.
    EngineScope scope(engine);
    GameObject& floor = GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        GameObject& box = GameObject::Create("box");
        // The boxes start 1.1 apart in height, from 1.0 to 8.7, with x cycling through 0, 0.3 and
        // 0.6. The uneven stack tumbles, so small differences between runs would grow.
        box.GetTransform().SetPosition(
            {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.1f});
        box.GetTransform().SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 5.0f, 0));
        box.AddComponent<BoxCollider>();
        Rigidbody& body = box.AddComponent<Rigidbody>();
        body.AddTorque({0, 2, 1}, ForceMode::VelocityChange);
        bodies.push_back(&body);
    }
    engine.RunFrames(240, 1.0f / 60.0f);
    // Positions are copied out by value because the bodies die with the engine on return.
    std::vector<Vector3> positions;
    for (const Rigidbody* body : bodies) {
        positions.push_back(body->GetTransform().Position());
    }
    return positions;
}

TEST(RigidbodyTest, TheSameRunGivesTheSamePositions) {
    Log::SetPrintLevel(LogType::Warning);
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    EXPECT_EQ(first, second);
    // Guards against a comparison that means nothing, as when all boxes end at the same point.
    EXPECT_NE(first.front(), first.back());
}

} // namespace
} // namespace ruckus

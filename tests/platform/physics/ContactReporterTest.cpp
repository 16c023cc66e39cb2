/*
 * Checks which trigger and collision callbacks objects receive, in what order and how often, as
 * contacts begin, last and end. Recorders attached with Record append lines to the fixture's
 * shared calls list. Tests place or move objects, run physics steps, then compare that list, so
 * both the order and the number of calls matter. Remover changes the scene from inside a callback,
 * and CollisionKeeper captures the details of a collision.
 */
#include "platform/physics/ContactReporter.h"

#include "PhysicsScene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

using Calls = std::vector<std::string>;

// Counts exact matches, for tests where the number of calls matters but their order does not.
size_t Count(const Calls& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

/// Takes whatever enters its trigger out of the game, by destroying or deactivating its object.
class Remover : public ComponentBase<Remover> {
public:
    bool deactivate = false;
    void OnTriggerEnter(Collider& other) override {
        if (deactivate) {
            other.GetGameObject().SetActive(false);
        } else {
            Destroy(other.GetGameObject());
        }
    }
};

TEST_F(PhysicsScene, TriggerReportsEnterOnceStayEveryStepAndExitOnceToBothSides) {
    Record(Trigger("zone", {0, 0, 0}, {2, 2, 2}));
    GameObject& ball = Sphere("ball", {0, 0, -5}, 0.5f);
    Record(ball);
    Steps(2);
    EXPECT_TRUE(calls.empty());

    ball.GetTransform().SetPosition({0, 0, 0});
    // The first step gives the enter and the next two give stays. After the ball leaves, one step
    // gives the exit and the last adds nothing.
    Steps(3);
    ball.GetTransform().SetPosition({0, 0, 5});
    Steps(2);
    EXPECT_EQ(calls, (Calls{"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone",
                            "zone stay ball", "ball stay zone", "zone exit ball", "ball exit zone"}));
}

TEST_F(PhysicsScene, TriggerOfABodyReportsToTheBodysObjectAndTheCharacterToo) {
    Rigidbody& car = Crate("car", {0, 1, 0}, {2, 1, 4});
    // There is no floor in this scene, so the car is made kinematic to keep it and its sensor from
    // falling.
    car.SetKinematic(true);
    GameObject& sensor = Trigger("sensor", {3, 1, 0}, {2, 2, 2});
    sensor.GetTransform().SetParent(&car.GetTransform());
    Record(car.GetGameObject());
    Record(sensor);
    CharacterController& player = Character("player", {8, 0, 0});
    Record(player.GetGameObject());
    Steps(1);
    EXPECT_TRUE(calls.empty());

    player.GetTransform().SetPosition({3, 0, 0});
    Steps(1);
    // The trigger's own object and the object of the body it belongs to are both told, but the
    // player hears of the sensor once and not of the car.
    EXPECT_EQ(calls, (Calls{"sensor enter player", "car enter player", "player enter sensor"}));
}

TEST_F(PhysicsScene, TriggerMovingWithItsBodyFollowsIt) {
    Floor();
    Rigidbody& crate = Crate("crate", {0, 3, 0});
    GameObject& sensor = Trigger("sensor", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    // The sensor needs a layer other than 0, since layer 0 is about to stop colliding with the
    // marker's layer 9.
    sensor.SetLayer(2);
    sensor.GetTransform().SetParent(&crate.GetTransform());
    Record(sensor);
    GameObject& marker = Sphere("marker", {0, 0.5f, 0}, 0.2f);
    marker.SetLayer(9);
    // Lets the crate fall through the marker instead of landing on it, so that the sensor at its
    // centre can reach height 0.5.
    Physics::SetLayerCollision(9, 0, false);
    Steps(100);
    EXPECT_EQ(Count(calls, "sensor enter marker"), 1u);
}

struct RemovalCase {
    const char* label;
    bool deactivate;
    /// A destroyed object lives to the end of the frame and hears the enter of its own side.
    size_t ballEnters;
};

class TriggerRemoval : public PhysicsScene, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemoval, AnObjectTakenOutInsideACallbackGetsNoMoreCallsAndTheOtherSideItsExitOnce) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    Record(zone);
    zone.AddComponent<Remover>().deactivate = GetParam().deactivate;
    GameObject& ball = Sphere("ball", {0, 0, 0}, 0.5f);
    Record(ball);
    Steps(5);
    EXPECT_EQ(Count(calls, "zone enter ball"), 1u);
    EXPECT_EQ(Count(calls, "zone exit ball"), 1u);
    // The overlap lasts one step, so the pair goes straight from enter to exit, and the remaining
    // steps must not repeat either.
    EXPECT_EQ(Count(calls, "zone stay ball"), 0u);
    EXPECT_EQ(Count(calls, "ball exit zone"), 0u);
    EXPECT_EQ(Count(calls, "ball enter zone"), GetParam().ballEnters);
}

INSTANTIATE_TEST_SUITE_P(ContactReporterTest, TriggerRemoval,
                         ::testing::Values(RemovalCase{"destroyed", false, 1},
                                           RemovalCase{"deactivated", true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsScene, DestroyingATriggerEndsThePairForTheOtherSide) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    GameObject& ball = Sphere("ball", {0, 0, 0}, 0.5f);
    Record(ball);
    Steps(2);
    Object::Destroy(zone);
    // The first of these steps gives the second stay, the next gives the exit and the third must
    // stay silent.
    Steps(3);
    // Destroyed objects live to the end of the frame, so the step of that frame still sees it.
    EXPECT_EQ(calls, (Calls{"ball enter zone", "ball stay zone", "ball stay zone", "ball exit zone"}));
}

TEST_F(PhysicsScene, LayersThatDoNotCollideAndIgnoredPairsReportNothing) {
    GameObject& zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    zone.SetLayer(2);
    Record(zone);
    GameObject& ghost = Sphere("ghost", {0, 0, 0}, 0.5f);
    ghost.SetLayer(9);
    GameObject& ball = Sphere("ball", {0.5f, 0, 0}, 0.5f);
    // Two separate filters are at work: layers 2 and 9 keep the ghost out, while the ball is
    // excluded as an individual pair.
    Physics::SetLayerCollision(2, 9, false);
    Physics::IgnoreCollision(*zone.GetComponent<Collider>(), *ball.GetComponent<Collider>());
    Steps(2);
    EXPECT_TRUE(calls.empty());

    // Lifts the pair filter alone. The ball, already inside the zone, counts as a new contact,
    // while the ghost stays silent.
    Physics::IgnoreCollision(*zone.GetComponent<Collider>(), *ball.GetComponent<Collider>(), false);
    Steps(1);
    EXPECT_EQ(calls, (Calls{"zone enter ball"}));
}

TEST_F(PhysicsScene, BodyLandingOnTheFloorReportsOneCollisionToEachSide) {
    Record(Floor());
    Rigidbody& crate = Crate("crate", {0, 2, 0});
    Record(crate.GetGameObject());
    // The crate rests on the floor for many of these steps, yet the lasting contact must not
    // produce further hits.
    Steps(150);
    EXPECT_EQ(calls, (Calls{"floor hit crate", "crate hit floor"}));

    calls.clear();
    crate.GetTransform().SetPosition({0, 5, 0});
    // Three steps are just 0.06 s, too short for the crate to fall back from height 5 and add a
    // second hit.
    Steps(3);
    EXPECT_EQ(calls, (Calls{"floor part crate", "crate part floor"}));
}

/// Keeps the first collision it gets.
class CollisionKeeper : public ComponentBase<CollisionKeeper> {
public:
    bool touched = false;
    std::string otherTag;
    float speed = 0.0f;
    Vector3 normal;
    void OnCollisionEnter(const Collision& collision) override {
        // Later contacts, such as one after a bounce, must not overwrite the values of the first
        // impact.
        if (!touched) {
            touched = true;
            otherTag = collision.GetGameObject()->Tag();
            speed = collision.relativeVelocity.Magnitude();
            normal = collision.normal;
        }
    }
};

TEST_F(PhysicsScene, ABodyThrownAtACharacterReportsItWithItsTag) {
    Floor();
    CharacterController& player = Character("player", {0, 0, 0});
    player.GetGameObject().SetTag("Player");
    Rigidbody& grenade = Sphere("grenade", {0, 1, -4}, 0.2f).AddComponent<Rigidbody>();
    // Without gravity the grenade flies level at height 1 and keeps its speed of 10. It has about
    // 3.3 units to cover before touching the capsule, some 17 of the 40 steps.
    grenade.SetUseGravity(false);
    CollisionKeeper& keeper = grenade.GetGameObject().AddComponent<CollisionKeeper>();
    grenade.SetVelocity({0, 0, 10});
    Steps(40);
    ASSERT_TRUE(keeper.touched);
    EXPECT_EQ(keeper.otherTag, "Player");
    EXPECT_NEAR(keeper.speed, 10.0f, 0.5f);
    // The normal points back against the flight along +z, from the character towards the grenade
    // that receives the call.
    EXPECT_LT(keeper.normal.z, -0.9f);
}

} // namespace
} // namespace ruckus

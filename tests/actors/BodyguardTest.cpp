/*
 * Checks a called bodyguard, a bottle with a fuse and a patrolling chicken against exact distances
 * and times in a single-player match. The fixture writes the guard's template, builds a floor and
 * a catalogue, joins the match and puts the local character at the origin. Tests then call a guard
 * through that character or build an object by hand, advance the match by frames or seconds, and
 * read the state back. Expectations lean on that fixed origin and facing, and on the time run so
 * far in the test, so an added wait shifts the later ones.
 */
#include "actors/Bodyguard.h"

#include "actors/BotteBullet.h"
#include "actors/ChickenPatrol.h"
#include "character/CharacterMotor.h"
#include "match/DataModel.h"
#include "match/OfflineMatch.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

/// A guard as the shipped ones are made, without their looks.
constexpr const char* TestGuard = R"({
    "name": "TestGuard",
    "components": [
        {"type": "NetView"},
        {"type": "ShopItem", "id": "TestGuard", "isFreeGood": true},
        {"type": "CharacterController", "center": [0, 1, 0], "height": 1.9, "radius": 0.4},
        {"type": "Animator", "controller": {
            "parameters": [{"name": "Attack", "type": "Bool", "defaultValue": 0}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": true},
                {"name": "Run", "length": 0.6, "loop": true},
                {"name": "Attack", "length": 0.8, "loop": true},
                {"name": "Die", "length": 1.0}]}]}},
        {"type": "Bodyguard", "hp": 100, "damagePerAttack": 15, "attackDist": 1.8}
    ]
})";

/// An offline match on a floor, with a catalogue that lists the guard, and the local character
/// at the origin facing along +z.
class GuardScene : public ::testing::Test {
protected:
    GuardScene() {
        // The template has to be in the content before a guard is called, since the catalogue
        // names it only by path.
        match.content.Write("templates/Bodyguards/TestGuard.json", TestGuard);
        GameObject& floor = GameObject::Create("Floor");
        // Centred half a unit down and one unit thick, the floor has its top at y = 0, where the
        // characters are placed.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
        GameObject& catalogue = GameObject::Create("Catalogue");
        // Inactive while the list is filled, so the catalogue is never active without its guard.
        catalogue.SetActive(false);
        catalogue.AddComponent<DataModel>().Bodyguards = {TemplateRef("Bodyguards/TestGuard")};
        catalogue.SetActive(true);
        match.Start();
        match.RunUntilJoined();
        local().PlaceAt(Vector3::Zero, Quaternion::Identity);
        match.RunFrames(2);
    }

    // Valid only once the match has been joined, as it dereferences the controller's player.
    CharacterMotor& local() const { return *match.Controller().OurPlayer; }

    /// The guard as it arrives, before its first frame.
    Bodyguard& Call() {
        local().CallBodyguard("TestGuard");
        EXPECT_TRUE(local().MyBodyguard);
        return *local().MyBodyguard->GetComponent<Bodyguard>();
    }

    // Distance on the ground only: both heights are dropped, so a guard standing slightly above
    // the floor doesn't change the result.
    static float Apart(const Bodyguard& guard, Vector3 point) {
        const Vector3 at = guard.GetTransform().Position();
        return Vector3::Distance({at.x, 0.0f, at.z}, {point.x, 0.0f, point.z});
    }

    // As a member it is built before the constructor body, which already writes content and
    // creates objects.
    test::OfflineMatch match{GameMode::Sandbox};
};

TEST_F(GuardScene, ACalledGuardStandsAheadAndToTheLeftOfItsOwnerAndTakesItAsOwner) {
    Bodyguard& guard = Call();
    const Vector3 at = guard.GetTransform().Position();
    // With the owner at the origin facing +z, x = -2 is two to its left and z = 3 is three ahead.
    EXPECT_NEAR(at.x, -2.0f, 0.01f);
    EXPECT_NEAR(at.z, 3.0f, 0.01f);
    match.RunFrames(1);
    EXPECT_EQ(guard.myOwner.Get(), &local());
    // A separate reference, because the owner's own one is expected to be empty afterwards and
    // couldn't show that the object itself is gone.
    const Ref<GameObject> called = local().MyBodyguard;
    local().DestroyCurrentBodyguard();
    match.RunFrames(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(local().MyBodyguard);
}

TEST_F(GuardScene, AGuardTwoFromItsOwnerStaysAtTwoPointOneItRunsAndASecondAfterArrivingItIdles) {
    Bodyguard& guard = Call();
    // The guard arrives about 3.6 away (2 aside, 3 ahead), so it gets time to finish its first
    // approach before being placed by hand.
    match.RunSeconds(2.0);
    guard.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    match.RunFrames(5);
    EXPECT_FALSE(guard.isChasingOwner);
    EXPECT_NEAR(Apart(guard, Vector3::Zero), 2.0f, 0.01f);
    EXPECT_TRUE(guard.animator->IsInState("Idle"));

    guard.GetTransform().SetPosition({2.1f, 0.0f, 0.0f});
    match.RunFrames(2);
    EXPECT_TRUE(guard.isChasingOwner);
    EXPECT_TRUE(guard.animator->IsInState("Run"));
    EXPECT_LT(Apart(guard, Vector3::Zero), 2.1f);
    // It faces its owner as it goes.
    EXPECT_LT(guard.GetTransform().Forward().x, -0.9f);
    // The gap beyond two is only 0.1, yet the chase flag is still set after 0.7 s and has cleared
    // by 1.2 s: it outlasts the walk by about a second.
    match.RunSeconds(0.7);
    EXPECT_TRUE(guard.isChasingOwner);
    match.RunSeconds(0.5);
    EXPECT_FALSE(guard.isChasingOwner);
    match.RunSeconds(0.5);
    EXPECT_TRUE(guard.animator->IsInState("Idle"));
}

TEST_F(GuardScene, AGuardDiesOnceAndItsOwnerRemovesItThreeSecondsLater) {
    Bodyguard& guard = Call();
    match.RunFrames(1);
    // Tracks the guard past its destruction, when the plain reference may no longer be used.
    const Ref<Bodyguard> alive(guard);
    guard.ApplyDamage(60.0f, -1);
    match.RunFrames(3);
    EXPECT_FLOAT_EQ(guard.Health(), 40.0f);
    guard.ApplyDamage(60.0f, -1);
    // Both blows fall in the same frame on the 40 left: the first kills, and the second must
    // neither push health below 0 nor restart the death.
    guard.ApplyDamage(60.0f, -1);
    match.RunFrames(3);
    EXPECT_FLOAT_EQ(guard.Health(), 0.0f);
    EXPECT_TRUE(guard.animator->IsInState("Die"));
    // Brackets the three seconds: still there after about 2.5, gone after about 3.1.
    match.RunSeconds(2.5);
    EXPECT_TRUE(alive);
    match.RunSeconds(0.6);
    EXPECT_FALSE(alive);
}

TEST_F(GuardScene, ABottleBurstsAfterItsFuseEvenWithoutAHit) {
    GameObject& bottle = GameObject::Create("Bottle");
    bottle.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    bottle.AddComponent<BotteBullet>();
    const Ref<GameObject> flying(bottle);
    // Nothing here makes it hit anything, so time alone ends it, between 4.0 and 4.3 s.
    match.RunSeconds(4.0);
    EXPECT_TRUE(flying);
    match.RunSeconds(0.3);
    EXPECT_FALSE(flying);
}

TEST_F(GuardScene, AChickenWalksRoundItsPointsForEver) {
    GameObject& chicken = GameObject::Create("Chicken");
    ChickenPatrol& patrol = chicken.AddComponent<ChickenPatrol>();
    for (const Vector3 point : {Vector3{3.0f, 0.0f, 0.0f}, Vector3{3.0f, 0.0f, 3.0f}}) {
        Transform& mark = GameObject::Create("Point").GetTransform();
        mark.SetPosition(point);
        patrol.points.emplace_back(mark);
    }
    match.RunSeconds(0.9);
    // From the origin, 2.7 in 0.9 s means 3 units a second, so the first point, 3 away, is reached
    // at about 1.0 s.
    EXPECT_NEAR(chicken.GetTransform().Position().x, 2.7f, 0.01f);
    EXPECT_EQ(patrol.currentPoint, 0);
    match.RunSeconds(0.2);
    EXPECT_EQ(patrol.currentPoint, 1);
    // Turning smoothly, it soon faces the way to the next point.
    match.RunSeconds(0.4);
    EXPECT_GT(chicken.GetTransform().Forward().z, 0.9f);
    // 2.1 s have now run; the second leg is also 3 long and ends near 2.0 s, so the index has
    // wrapped from 1 back to 0.
    match.RunSeconds(0.6);
    EXPECT_EQ(patrol.currentPoint, 0);
}

} // namespace
} // namespace ruckus

/*
 * Drives a CharacterController through small scenes and checks where it ends up and which
 * collision flags it reports. CharacterScene lays a floor and Walk attaches a Walker, which feeds
 * the controller a velocity on each frame that Frames runs. Tests then read the feet position,
 * flags and reported velocity after a known number of frames, so expected distances follow from
 * speed times count / 60. Two parameterised suites bracket the step and slope limits, while the
 * disabled and overlap tests call Move directly without running frames.
 */
#include "platform/physics/CharacterController.h"

#include "PhysicsScene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

/// Moves its object's character controller every frame: by velocity (units per second) through
/// Move, or through SimpleMove.
class Walker : public ComponentBase<Walker> {
public:
    Vector3 velocity;
    bool simple = false;
    bool everGrounded = false;

    // The object must already hold a CharacterController, as the result of GetComponent is
    // dereferenced unchecked. Walk guarantees this by adding the Walker to the controller's own
    // object.
    void Update() override {
        auto& controller = *GetComponent<CharacterController>();
        if (simple) {
            controller.SimpleMove(velocity);
        } else {
            // Move takes a displacement, so the velocity is scaled by the frame time: 3 units per
            // second becomes 0.05 per 1/60 s frame. SimpleMove takes the velocity itself and must
            // not be scaled here.
            controller.Move(velocity * Time::DeltaTime());
        }
        everGrounded = everGrounded || controller.IsGrounded();
    }
};

class CharacterScene : public PhysicsScene {
protected:
    CharacterScene() { Floor(); }

    Walker& Walk(CharacterController& controller, Vector3 velocity) {
        Walker& walker = controller.GetGameObject().AddComponent<Walker>();
        walker.velocity = velocity;
        return walker;
    }

    /// Frames of 1/60 s.
    void Frames(int count) { engine.RunFrames(count, 1.0f / 60.0f); }

    // Character puts the capsule's centre 1 above the object's position with height 2, so the
    // position itself is the feet.
    static Vector3 Feet(const CharacterController& controller) {
        return controller.GetTransform().Position();
    }
};

TEST_F(CharacterScene, WalkingIntoAWallSlidesAlongIt) {
    // The wall spans z from -10 to 10, far longer than the 3 units walked, so the player cannot
    // slip past its end.
    Box("wall", {2.5f, 1, 0}, {1, 2, 20});
    CharacterController& player = Character("player", {0, 0.1f, 0});
    // The small downward speed keeps pressing the capsule onto the floor, so the last Move still
    // finds ground.
    Walk(player, {3, -1, 3});
    Frames(60);
    // The capsule keeps its radius and skin away from the wall face at x = 2.
    EXPECT_NEAR(Feet(player).x, 2.0f - 0.5f - 0.08f, 0.02f);
    // One second at 3 units per second gives almost 3 along z if being blocked in x costs no
    // sideways motion.
    EXPECT_GT(Feet(player).z, 2.5f);
    EXPECT_TRUE(HasFlag(player.Flags(), CollisionFlags::Sides));
    EXPECT_TRUE(player.IsGrounded());
}

struct StepCase {
    float height;
    bool climbs;
};

class StepClimb : public CharacterScene, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepClimb, ClimbsStepsUpToTheStepOffsetOnly) {
    const float height = GetParam().height;
    // Centred at half its height, the step rises from the floor to height and spans z from 2 to 4.
    Box("step", {0, height / 2, 3}, {4, height, 2});
    CharacterController& player = Character("player", {0, 0.05f, 0});
    Walk(player, {0, -2, 2});
    Frames(120);
    if (GetParam().climbs) {
        EXPECT_GT(Feet(player).z, 3.0f);
        EXPECT_NEAR(Feet(player).y, height + 0.08f, 0.02f);
    } else {
        // Stopped at the step's face, where the capsule's round bottom meets its edge.
        EXPECT_GT(Feet(player).z, 2.0f - 0.5f - 0.08f - 0.02f);
        // Both bounds together pin a blocked player between z = 1.4 and z = 1.6.
        EXPECT_LT(Feet(player).z, 2.0f - 0.4f);
        EXPECT_NEAR(Feet(player).y, 0.08f, 0.02f);
    }
    EXPECT_TRUE(player.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(CharacterControllerTest, StepClimb,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.4f, false},
                                           StepCase{0.8f, false}),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the height is given in
                             // hundredths: 0.25 becomes "step25".
                             return "step" + std::to_string(int(info.param.height * 100));
                         });

struct SlopeCase {
    float degrees;
    bool climbs;
};

class SlopeWalk : public CharacterScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeWalk, WalksUpSlopesUpToTheLimitOnly) {
    // A long plank tilted about x, rising towards +z from z = 2.
    const float degrees = GetParam().degrees;
    GameObject& ramp = Box("ramp", {0, 0, 0}, {6, 0.2f, 20});
    ramp.GetTransform().SetRotation(Quaternion::Euler(-degrees, 0, 0));
    const float rad = degrees * Mathf::Deg2Rad;
    // Places the plank so that the lower edge of its top face lies at height 0 near z = 2, leaving
    // no lip to climb. The centre is half the length up the slope, less half the thickness: at 20
    // degrees, about y = 3.33 and z = 11.40.
    ramp.GetTransform().SetPosition({0, 10 * std::sin(rad) - 0.1f * std::cos(rad), 2 + 10 * std::cos(rad)});
    CharacterController& player = Character("player", {0, 0.05f, 0});
    Walk(player, {0, -2, 3});
    Frames(120);
    if (GetParam().climbs) {
        EXPECT_GT(Feet(player).y, 1.0f);
    } else {
        EXPECT_LT(Feet(player).y, 0.4f);
        EXPECT_LT(Feet(player).z, 2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterControllerTest, SlopeWalk,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}),
                         [](const auto& info) { return "slope" + std::to_string(int(info.param.degrees)); });

TEST_F(CharacterScene, GroundedFlagIsWhatTheLastMoveLeft) {
    CharacterController& player = Character("player", {0, 3, 0});
    Walker& walker = Walk(player, {0, -6, 0});
    Frames(10);
    EXPECT_FALSE(player.IsGrounded());
    // Ten frames at -6 cover 1 of the 3 units, so the fall is still unobstructed and the reported
    // velocity equals the requested one.
    EXPECT_NEAR(player.Velocity().y, -6.0f, 1e-3f);
    Frames(50);
    EXPECT_TRUE(player.IsGrounded());
    EXPECT_TRUE(HasFlag(player.Flags(), CollisionFlags::Below));
    EXPECT_NEAR(Feet(player).y, 0.08f, 0.01f);
    // The walker still asks for -6, but the floor stops it: Velocity tells the motion achieved,
    // not the motion requested.
    EXPECT_NEAR(player.Velocity().y, 0.0f, 0.01f);

    walker.velocity = {0, 4, 0};
    Frames(1);
    EXPECT_FALSE(player.IsGrounded());
}

TEST_F(CharacterScene, SimpleMoveFallsUnderGravityAndWalksOnLanding) {
    Physics::SetGravity({0, -10, 0});
    CharacterController& player = Character("player", {0, 10, 0});
    Walker& walker = Walk(player, {0, 0, 0});
    walker.simple = true;
    // With n = 30 the sum gives about 1.292 units. The continuous formula g t^2 / 2 gives 1.25,
    // which the 0.01 tolerance would reject.
    Frames(30);
    // Half a second of free fall, one step of speed at a time: d = g dt^2 n(n+1)/2.
    EXPECT_NEAR(10.0f - Feet(player).y, 10.0f * (1.0f / 3600.0f) * 30 * 31 / 2, 0.01f);
    EXPECT_FALSE(player.IsGrounded());

    Frames(90);
    EXPECT_TRUE(player.IsGrounded());
    // The upward 5 must have no effect, as SimpleMove leaves height to gravity. Half a second at 2
    // along x gives the expected 1.0.
    walker.velocity = {2, 5, 0};
    Frames(30);
    EXPECT_NEAR(Feet(player).x, 1.0f, 0.02f);
    EXPECT_NEAR(Feet(player).y, 0.08f, 0.02f);
    EXPECT_TRUE(player.IsGrounded());
}

TEST_F(CharacterScene, ADisabledControllerNeitherMovesNorBlocks) {
    CharacterController& player = Character("player", {0, 0.08f, 0});
    player.SetEnabled(false);
    EXPECT_EQ(player.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(player).x, 0.0f);
    // The ray runs at height 1, above the floor, so the controller's capsule is the one thing it
    // could hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10));
    player.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10));
}

TEST_F(CharacterScene, StartingInsideSomethingPushesTheCharacterOut) {
    // The crate's near face is at x = 0.1, inside the capsule's radius of 0.5 around x = 0.
    // Getting clear towards -x means ending near -0.4 or beyond.
    Box("crate", {0.6f, 1, 0}, {1, 2, 1});
    CharacterController& player = Character("player", {0, 0.08f, 0});
    player.Move({0, -0.01f, 0});
    EXPECT_LT(Feet(player).x, 0.1f - 0.5f + 0.01f);
}

TEST_F(CharacterScene, OwnChildCollidersAndTriggersNeverBlock) {
    CharacterController& player = Character("player", {0, 0.08f, 0});
    // The hitbox reaches z = 0.6, past the capsule's front at 0.5, so it would obstruct the walk
    // if the character's own children counted.
    Box("hitbox", {0, 1, 0.3f}, {0.6f, 1.4f, 0.6f}).GetTransform().SetParent(&player.GetTransform());
    Trigger("pickup", {0, 1, 2}, {1, 2, 1});
    Walk(player, {0, -1, 3});
    Frames(60);
    EXPECT_GT(Feet(player).z, 2.9f);
}

} // namespace
} // namespace ruckus

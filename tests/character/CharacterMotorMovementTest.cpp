/*
 * Tests vertical and horizontal movement: fall damage, jumps and early jump requests, the jetpack,
 * walking and air strafing. The tests set moveNormalDir or call Jump, or press keys through
 * InputState, then step frames and read the position, vertVelocity and hit points. The fall tests
 * rest on lastYPos, the height a fall is measured from: it rises to the peak in the air, follows
 * the feet on the ground and starts afresh when PlaceAt moves the character.
 */
#include "CharacterScene.h"

#include "character/JetPack.h"
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus {
namespace {

class CharacterMovement : public CharacterScene {
protected:
    CharacterMovement() { Floor(); }

    /// A character standing on a ledge of the given height whose edge is 1 unit ahead of it.
    CharacterMotor& OnLedge(float height) {
        // A centre at z = -4 and a depth of 10 put the front edge at z = 1, one unit ahead of the
        // character.
        Block("ledge", {0.0f, height, -4.0f}, {10.0f, height, 10.0f});
        CharacterMotor& motor = Character({0.0f, height + 0.1f, 0.0f});
        FramesUntilLanded(motor);
        Frames(2);
        return motor;
    }
};

struct FallCase {
    float ledgeHeight;
    float damage;
};

class FallDamage : public CharacterMovement, public ::testing::WithParamInterface<FallCase> {};

// The threshold decides whether a fall hurts but is not subtracted from it: 8 units cost nothing,
// while 10 cost 10 × 3 = 30 and 20 cost 60. Fall damage is announced with the attacker id -1, and
// a harmless fall announces nothing.
TEST_P(FallDamage, SteppingOffALedgeHurtsThreePerUnitAboveTheThreshold) {
    CharacterMotor& motor = OnLedge(GetParam().ledgeHeight);
    std::vector<int> attackers;
    const Subscription hurt = motor.DamagedBySomeone.Add(
        [&attackers](CharacterMotor&, int fromWhom) { attackers.push_back(fromWhom); });
    motor.moveNormalDir = {0.0f, 1.0f};
    UntilNextLanding(motor);
    motor.moveNormalDir = {};
    Frames(2);

    EXPECT_NEAR(motor.HP(), 70.0f - GetParam().damage, 0.05f);
    if (GetParam().damage > 0.0f) {
        EXPECT_EQ(attackers, std::vector<int>{-1});
    } else {
        EXPECT_TRUE(attackers.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, FallDamage,
                         ::testing::Values(FallCase{4.0f, 0.0f}, FallCase{8.0f, 0.0f}, FallCase{10.0f, 30.0f},
                                           FallCase{20.0f, 60.0f}));

TEST_F(CharacterMovement, AJumpOffALedgeIsMeasuredFromItsPeak) {
    CharacterMotor& motor = OnLedge(6.0f);
    motor.Jump();
    motor.moveNormalDir = {0.0f, 1.0f};
    float peak = Feet(motor);
    // The character is still grounded on the ledge at first, so the loop also waits for feet below
    // 1 unit, which means the floor.
    for (int frame = 0; frame < 600 && !(motor.IsGrounded() && Feet(motor) < 1.0f); ++frame) {
        Frames(1);
        peak = std::max(peak, Feet(motor));
    }
    Frames(2);

    // A standing jump rises 11² / (2 × 20) ≈ 3 units, so the fall is about 9 units.
    EXPECT_NEAR(peak - 6.0f, 3.0f, 0.15f);
    EXPECT_NEAR(motor.lastYPos, Feet(motor), 0.01f);
    // Nine units at 3 each make 27; measured from the ledge, the fall would be 6 units and cost
    // nothing.
    EXPECT_NEAR(motor.HP(), 70.0f - 27.0f, 0.6f);
}

TEST_F(CharacterMovement, FallingSpeedStopsAtThirty) {
    // With a gravity of 20 the limit of 30 is reached after 1.5 seconds, and three seconds of
    // falling use up at most 90 units, so the character is still far above the floor.
    CharacterMotor& motor = Character({50.0f, 3000.0f, 50.0f});
    Frames(60 * 3);
    const float before = Feet(motor);
    Frames(1);

    EXPECT_FLOAT_EQ(motor.vertVelocity, -30.0f);
    EXPECT_NEAR(before - Feet(motor), 30.0f * kFrame, 1e-3f);
}

struct JumpRequestCase {
    int framesBeforeLanding;
    bool jumps;
};

class JumpRequest : public CharacterMovement, public ::testing::WithParamInterface<JumpRequestCase> {};

TEST_P(JumpRequest, AJumpPressedShortlyBeforeLandingJumpsOnLanding) {
    // A first drop from 5 units tells in which frame after its creation a character lands.
    const int landing = FramesUntilLanded(Character({50.0f, 5.0f, 0.0f}, "Reference"));
    ASSERT_GT(landing, 20);
    CharacterMotor& motor = Character({0.0f, 5.0f, 0.0f});
    Frames(landing - GetParam().framesBeforeLanding);
    ASSERT_FALSE(motor.IsGrounded());
    motor.Jump();
    Frames(GetParam().framesBeforeLanding);
    ASSERT_TRUE(motor.IsGrounded());
    // A jump starts at 11 units a second, so ten frames later the feet are about 1.5 units up,
    // well clear of both limits below.
    Frames(10);

    if (GetParam().jumps) {
        EXPECT_GT(Feet(motor), 1.0f);
    } else {
        EXPECT_LT(Feet(motor), 0.2f);
    }
}

// The pair of 9 and 10 marks the edge: at 60 frames a second a request 0.15 seconds old still
// counts, and one frame older it has lapsed.
INSTANTIATE_TEST_SUITE_P(Frames, JumpRequest,
                         ::testing::Values(JumpRequestCase{1, true}, JumpRequestCase{5, true},
                                           JumpRequestCase{9, true}, JumpRequestCase{10, false},
                                           JumpRequestCase{15, false}));

TEST_F(CharacterMovement, AJumpRequestInTheAirLapsesAndDoesNotJumpLater) {
    CharacterMotor& motor = Character({0.0f, 30.0f, 0.0f});
    Frames(2);
    motor.Jump();
    UntilNextLanding(motor);
    Frames(20);

    EXPECT_LT(Feet(motor), 0.2f);
    // No routine may be left running once the request has lapsed.
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(CharacterMovement, TheJetpackHoldsTheLiftAndLeavesTheFallPeakAlone) {
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    GameObject& pack = GameObject::Create("JetPack");
    pack.GetTransform().SetParent(&motor.GetTransform(), false);
    JetPack& jetpack = pack.AddComponent<JetPack>();
    FramesUntilLanded(motor);
    // The motor finds the pack on its own child object; nothing here assigns it.
    ASSERT_EQ(motor.myJetPack.Get(), &jetpack);

    jetpack.StartFlight();
    std::vector<float> speeds;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        speeds.push_back(motor.vertVelocity);
    }
    const float top = Feet(motor);
    // The speed must be exactly the lift speed in each of the 90 frames, so gravity takes nothing
    // from it while the jetpack runs.
    EXPECT_EQ(speeds, std::vector<float>(90, JetPack::LiftSpeed));
    EXPECT_NEAR(top, 90 * kFrame * JetPack::LiftSpeed, 0.2f);
    // The height for fall damage stays near the ground during the flight. It is taken up again
    // once the jetpack stops, and goes above top because the character still drifts upwards for a
    // moment.
    EXPECT_LT(motor.lastYPos, 0.5f);

    jetpack.StopFlight();
    Frames(10);
    EXPECT_GT(motor.lastYPos, top);
    const float peak = motor.lastYPos;
    FramesUntilLanded(motor);
    Frames(2);
    // The damage counts from the peak after the jetpack stopped, 3 for each unit down to the
    // floor.
    EXPECT_NEAR(motor.HP(), 70.0f - peak * 3.0f, 0.6f);
}

TEST_F(CharacterMovement, AnEmptyJetpackRefusesToStart) {
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    GameObject& pack = GameObject::Create("JetPack");
    pack.GetTransform().SetParent(&motor.GetTransform(), false);
    JetPack& jetpack = pack.AddComponent<JetPack>();
    jetpack.fuelCount = 0.0f;
    FramesUntilLanded(motor);

    jetpack.StartFlight();
    Frames(30);

    EXPECT_FALSE(jetpack.isRunning);
    EXPECT_FALSE(motor.isJetFlying);
    EXPECT_LT(Feet(motor), 0.2f);
}

TEST_F(CharacterMovement, WalkingMovesAlongTheCharactersFacingAtItsSpeed) {
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    motor.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    FramesUntilLanded(motor);
    Frames(2);
    motor.moveNormalDir = {0.0f, 1.0f};
    Frames(60);

    // Yaw 90 turns forward input into movement along x, and 60 frames are one second, so the speed
    // is 6 units a second.
    EXPECT_NEAR(motor.GetTransform().Position().x, 6.0f, 0.1f);
    EXPECT_NEAR(motor.GetTransform().Position().z, 0.0f, 0.01f);
}

TEST_F(CharacterMovement, TheRunDirectionPrefersForwardThenSideways) {
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    // The forward axis decides first: (-1, 1) gives 1 although -1 sideways alone gives 0. Without
    // input the result is the middle, 0.5.
    const std::vector<std::pair<Vector2, float>> cases{{{0, 1}, 1.0f},  {{0, -1}, 0.0f}, {{1, 0}, 1.0f},
                                                       {{-1, 0}, 0.0f}, {{0, 0}, 0.5f},  {{-1, 1}, 1.0f}};
    for (const auto& [input, dir] : cases) {
        motor.moveNormalDir = input;
        EXPECT_EQ(motor.GetRunDir(), dir) << input.x << "," << input.y;
    }
}

TEST_F(CharacterMovement, AKeyboardJumpWhileMovingStrafesInTheAir) {
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    FramesUntilLanded(motor);
    Frames(2);
    InputState& input = InputState::Current();
    input.KeyDown(KeyCode::W);
    input.KeyDown(KeyCode::Space);
    Frames(1);
    // Only the jump key is released; W stays down so that the strafe has a direction for the next
    // 20 frames, which end before the jump does.
    input.KeyUp(KeyCode::Space);
    ASSERT_TRUE(motor.bhopActive);
    Frames(20);

    // In the air the strafe velocity grows towards the wish speed and drives the move input.
    EXPECT_NEAR(motor.moveDirection.z, 0.8f, 1e-4f);
    EXPECT_NEAR(motor.moveNormalDir.y, 0.8f, 1e-4f);
    EXPECT_GT(motor.GetTransform().Position().z, 0.5f);
}

TEST_F(CharacterMovement, ADropByTheGameLandsWithoutAFallAndLaterFallsCountAgain) {
    Block("ledge", {30.0f, 10.0f, 0.0f}, {4.0f, 10.0f, 4.0f});
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
    FramesUntilLanded(motor);
    Frames(2);

    // The battle-royale drop: 40 units above a point on the ground.
    motor.PlaceAt({0.0f, 40.0f, 0.0f});
    UntilNextLanding(motor);
    Frames(2);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);

    motor.PlaceAt({30.0f, 10.1f, 0.0f});
    FramesUntilLanded(motor);
    Frames(2);
    motor.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    motor.moveNormalDir = {0.0f, 1.0f};
    UntilNextLanding(motor);
    Frames(2);
    // Stepping off the 10-unit block costs the usual 30, so the exemption ended with the drop and
    // did not carry over.
    EXPECT_NEAR(motor.HP(), 70.0f - 30.0f, 0.05f);
}

TEST_F(CharacterMovement, APlacementInTheMiddleOfAFallEndsThatFall) {
    CharacterMotor& motor = OnLedge(30.0f);
    motor.moveNormalDir = {0.0f, 1.0f};
    // At 6 units a second these 30 frames cover about 3 units, enough to pass the edge 1 unit
    // ahead and be falling.
    Frames(30);
    ASSERT_FALSE(motor.IsGrounded());

    motor.moveNormalDir = {};
    motor.PlaceAt({60.0f, 0.1f, 0.0f});
    FramesUntilLanded(motor);
    Frames(2);

    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    // The measured height has moved to the new place; had it stayed near 30, the landing would
    // have counted as a deadly fall.
    EXPECT_NEAR(motor.lastYPos, Feet(motor), 0.01f);
}

} // namespace
} // namespace ruckus

/*
 * Tests how a character's yaw follows its look point. SetTargetAndLookPoint can turn it at once,
 * while RotateToTargetPoint turns it over several frames, and fresh move input starts that same
 * timed turn. The tests begin with a landed character at yaw 0 and then set the look point, the
 * input or the yaw by hand. The last test covers the shadow plane kept on the ground under the
 * character.
 */
#include "CharacterScene.h"

#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

class CharacterFacing : public CharacterScene {
protected:
    CharacterFacing() {
        Floor();
        FramesUntilLanded(motor);
        Frames(2);
    }

    float Yaw() const { return motor.GetTransform().EulerAngles().y; }

    /// The point 10 units to the right of the character.
    Vector3 PointToTheRight() const { return motor.GetTransform().Position() + Vector3{10.0f, 0.0f, 0.0f}; }

    // Member initializers run before the constructor body, so the character exists before the
    // floor does; that works because no frame is stepped until Floor() has run.
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
};

TEST_F(CharacterFacing, StandingStillInNormalModeKeepsItsYaw) {
    motor.SetTargetAndLookPoint(PointToTheRight(), CamMode::TPSnormal);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(CharacterFacing, TurnsAtOnceInNearModeWhileMovingAndWhileShooting) {
    motor.SetTargetAndLookPoint(PointToTheRight(), CamMode::TPSnear);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);

    motor.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    motor.StartShoot(0.0f);
    // The look point is 5 units higher here, so the pitch check below proves that the turn is
    // about the vertical axis alone.
    motor.SetTargetAndLookPoint(PointToTheRight() + Vector3{0.0f, 5.0f, 0.0f}, CamMode::TPSnormal);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(motor.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
    motor.StopShooting();

    motor.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    motor.moveNormalDir = {0.0f, 1.0f};
    // With the look point straight ahead, the turn that the new input starts has nothing to do, so
    // the yaw checked below comes from the call with the point on the left: 270, which is 90 to
    // the left.
    motor.TargetAndLookPoint = motor.GetTransform().Position() + Vector3{0.0f, 0.0f, 10.0f};
    Frames(2);
    motor.SetTargetAndLookPoint(motor.GetTransform().Position() - Vector3{10.0f, 0.0f, 0.0f},
                                CamMode::TPSnormal);
    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);
}

TEST_F(CharacterFacing, TheTurningRoutineTurnsSixHundredDegreesASecondAndCallsBack) {
    // 90 degrees to the left, the short way.
    motor.TargetAndLookPoint = motor.GetTransform().Position() + Vector3{-10.0f, 0.0f, 0.0f};
    int calls = 0;
    motor.RotateToTargetPoint([&calls] { ++calls; });
    EXPECT_TRUE(motor.isInRotatingState);
    Frames(1);
    // A step when the routine starts and one in the next frame, 10 degrees each at 60 frames a second.
    EXPECT_NEAR(motor.HorizontalDeltaAngleToTarget(), 90.0f - 2.0f * 10.0f, 0.5f);
    // About 70 degrees remain, or 7 frames of 10 degrees; the spare frames show that the callback
    // does not run a second time.
    Frames(20);

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(motor.isInRotatingState);
    EXPECT_LE(motor.HorizontalDeltaAngleToTarget(), 1.0f);
}

// From 359.99 to 0.01 a plain subtraction gives 359.98, while the short way is 0.02. That is close
// enough for the routine to finish inside the call, so the callback has run before any frame
// passes.
TEST_F(CharacterFacing, TheYawDifferenceIsMeasuredTheShortWay) {
    motor.GetTransform().SetEulerAngles({0.0f, 359.99f, 0.0f});
    motor.TargetAndLookPoint =
        motor.GetTransform().Position() + Quaternion::Euler(0.0f, 0.01f, 0.0f) * Vector3::Forward;
    EXPECT_NEAR(motor.HorizontalDeltaAngleToTarget(), 0.02f, 1e-3f);
    int calls = 0;
    motor.RotateToTargetPoint([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(CharacterFacing, OnlyTheFirstFrameOfJoystickInputStartsTheTurn) {
    motor.TargetAndLookPoint = PointToTheRight();
    motor.moveNormalDir = {0.0f, 0.5f};
    Frames(1);
    EXPECT_TRUE(motor.isInRotatingState);
    Frames(20);
    EXPECT_FALSE(motor.isInRotatingState);

    // The input is still held from before, so a new look point on the other side must not start
    // another turn.
    motor.TargetAndLookPoint = motor.GetTransform().Position() - Vector3{10.0f, 0.0f, 0.0f};
    Frames(5);
    EXPECT_FALSE(motor.isInRotatingState);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(CharacterFacing, TheShadowPlaneLiesOnTheGroundBelowAndHidesOverAVoid) {
    GameObject& plane = GameObject::Create("ShadowPlane");
    plane.GetTransform().SetParent(&motor.GetTransform(), false);
    motor.shadowPlane = Ref<GameObject>(plane);
    Frames(1);
    EXPECT_TRUE(plane.ActiveSelf());
    EXPECT_NEAR(plane.GetTransform().Position().y, 0.02f, 1e-4f);
    // The plane's forward axis points straight up, so it lies flat, 0.02 above the floor at height
    // 0.
    EXPECT_NEAR(Vector3::Dot(plane.GetTransform().Forward(), Vector3::Up), 1.0f, 1e-4f);

    motor.PlaceAt({150.0f, 0.1f, 0.0f});
    Frames(1);
    EXPECT_FALSE(plane.ActiveSelf());
}

} // namespace
} // namespace ruckus

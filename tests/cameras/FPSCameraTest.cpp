/*
 * Drives the first-person camera inside a running scene and checks how shots, key presses, events
 * and stored settings change the view. The fixture lets the scene run a few frames, then a test
 * calls a method such as FireRecoil, advances time with Frames or Seconds and reads the camera's
 * fields. Recoil is kept as a target, which a shot changes at once, and a current value, which
 * follows over the next frames; which of the two a test reads decides whether it must run frames
 * first.
 */
#include "CameraScene.h"

#include "platform/input/InputState.h"
#include "platform/math/Ray.h"
#include "platform/services/Settings.h"
#include "weapons/GunInfo.h"

#include <cmath>
#include <limits>
#include <vector>

namespace ruckus {
namespace {

class FPSCameraTest : public CameraScene {
protected:
    // The frames run before the test body, so a test starts from a camera that has already started
    // and settled on the character.
    FPSCameraTest() { Frames(3); }

    // An empty pattern selects the kick by strength, a filled one the kick by pattern. The side
    // value of 0.35 is the largest yaw a shot may stray from its pattern step, and the pattern
    // test uses it as its tolerance.
    static GunInfo Gun(float strength, std::vector<Vector2> pattern = {}) {
        GunInfo info;
        info.recoilStrength = strength;
        info.recoilPattern = std::move(pattern);
        info.recoilRandomSide = 0.35f;
        return info;
    }
};

TEST_F(FPSCameraTest, SitsInAnEyePivotOfTheCharacterAndDrivesTheView) {
    EXPECT_TRUE(fps->allowUpdate);
    EXPECT_EQ(controller->cameraMode, CameraMode::FPS);
    ASSERT_NE(CameraPose().Parent(), nullptr);
    EXPECT_TRUE(CameraPose().IsChildOf(player->GetTransform()));
    EXPECT_NEAR(CameraPose().Position().y, player->GetTransform().Position().y + FPSCamera::kEyeHeight,
                0.02f);
}

TEST_F(FPSCameraTest, RecoilFollowsTheGunsPatternAndStartsOverAfterThePause) {
    const GunInfo gun = Gun(210.0f, {{0.0f, 2.0f}, {0.5f, 3.0f}, {-0.5f, 3.0f}});
    const std::vector<Vector2> expected{{0.0f, 2.0f}, {0.5f, 3.0f}, {-0.5f, 3.0f}};
    // The targets add up over the shots, so they are read before each one and the difference is
    // that shot's own step. No frame runs in between, so no recovery mixes in. After the three
    // shots the pitch target has grown by 2 + 3 + 3 = 8. Pitch must match exactly, while yaw has a
    // random share.
    for (const Vector2 step : expected) {
        const float pitch = fps->targetRecoilRot;
        const float yaw = fps->targetRecoilYaw;
        fps->FireRecoil(gun);
        EXPECT_FLOAT_EQ(fps->targetRecoilRot - pitch, step.y);
        EXPECT_NEAR(fps->targetRecoilYaw - yaw, step.x, gun.recoilRandomSide + 1e-5f);
    }
    // Waits 0.1 s longer than the gun's reset time, so the next shot must take the pattern's first
    // step of 2 again. The pitch target is read anew afterwards because it may have changed during
    // the wait.
    Seconds(gun.recoilResetTime + 0.1f);
    const float pitch = fps->targetRecoilRot;
    fps->FireRecoil(gun);
    EXPECT_FLOAT_EQ(fps->targetRecoilRot - pitch, 2.0f);
}

// The expected kicks lie on a straight line between strength 0 and 300. At 150, half way, the push
// back is 0.07 + 0.5 * 0.21 = 0.175 and the rotation 2 + 0.5 * 10 = 7.
struct StrengthCase {
    float strength;
    float kickBack;
    float rotationUp;
};

class FPSRecoilStrengthTest : public FPSCameraTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(FPSRecoilStrengthTest, AGunWithoutPatternKicksByItsStrength) {
    const StrengthCase& c = GetParam();
    fps->FireRecoil(Gun(c.strength));
    // The camera has no recoil before this single shot, so the targets equal the kick itself. The
    // push goes along negative z, towards the player.
    EXPECT_FLOAT_EQ(fps->targetRecoilPos.z, -c.kickBack);
    EXPECT_FLOAT_EQ(fps->targetRecoilRot, c.rotationUp);
}

INSTANTIATE_TEST_SUITE_P(Strengths, FPSRecoilStrengthTest,
                         ::testing::Values(StrengthCase{300.0f, 0.28f, 12.0f},
                                           StrengthCase{0.0f, 0.07f, 2.0f},
                                           StrengthCase{150.0f, 0.175f, 7.0f},
                                           // Strengths past 300 kick as hard as 300.
                                           StrengthCase{900.0f, 0.28f, 12.0f}));

TEST_F(FPSCameraTest, RecoilStaysWithinItsLimitsHoweverLongTheGunFires) {
    const GunInfo gun = Gun(300.0f, {{2.0f, 4.0f}});
    // Each shot asks for 4 more degrees of pitch, 240 over the loop, so the targets are bound to
    // run into their limits. They are checked after every shot, and the ASSERT form ends the test
    // at the first one that goes past.
    for (int shot = 0; shot < 60; ++shot) {
        fps->FireRecoil(gun);
        Frames(1);
        ASSERT_LE(fps->targetRecoilRot, fps->recoilMaxPitch);
        ASSERT_LE(std::fabs(fps->targetRecoilYaw), fps->recoilMaxYaw);
        ASSERT_LE(fps->currentRecoilRot, fps->recoilMaxPitch);
    }
    // A camera without any recoil would pass the upper limits too; this lower bound proves that
    // the recoil really built up.
    EXPECT_GT(fps->currentRecoilRot, 10.0f);
}

TEST_F(FPSCameraTest, RecoilReturnsToRestOnceTheGunStops) {
    fps->FireRecoil(Gun(300.0f));
    // The current values trail the target, so a shot shows in them after a frame or two. The later
    // wait of two seconds is long enough for both to come back to zero.
    Frames(2);
    EXPECT_GT(fps->currentRecoilRot, 0.5f);
    EXPECT_LT(fps->recoilPos.z, -0.01f);
    Seconds(2.0f);
    EXPECT_NEAR(fps->currentRecoilRot, 0.0f, 1e-3f);
    EXPECT_NEAR(fps->recoilPos.z, 0.0f, 1e-3f);
}

TEST_F(FPSCameraTest, TheScopeNarrowsTheViewAndLeavingItRestoresIt) {
    fps->EnterSniperMode();
    EXPECT_TRUE(fps->isInSniperMode);
    Seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView, 20.0f, 0.01f);
    // Called without an argument, the method toggles: the first call enters the scope and this one
    // leaves it. Each change gets a second because the field of view glides to its new value of 20
    // or 65.
    fps->EnterSniperMode();
    EXPECT_FALSE(fps->isInSniperMode);
    Seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView, 65.0f, 0.01f);
}

struct StoredFovCase {
    const char* name;
    float stored;
    float used;
};

class FPSStoredFovTest : public FPSCameraTest, public ::testing::WithParamInterface<StoredFovCase> {};

TEST_P(FPSStoredFovTest, TheSettingsScreensFieldOfViewIsUsedWithinItsRange) {
    // The value is stored after both cameras have started, so GetNormalFov has to take it from the
    // settings and not from a copy made at the start.
    Settings::SetFloat("Custom_FOV_Value", GetParam().stored);
    EXPECT_FLOAT_EQ(fps->GetNormalFov(), GetParam().used);
    EXPECT_FLOAT_EQ(tps->GetNormalFov(), GetParam().used);
}

// Finite values are held between 1 and 179, so 500 becomes 179 and -20 becomes 1. Not-a-number and
// infinity cannot be limited in a useful way and give the default of 65. The name becomes part of
// the test's name, where GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, FPSStoredFovTest,
    ::testing::Values(StoredFovCase{"wide", 90.0f, 90.0f}, StoredFovCase{"tooWide", 500.0f, 179.0f},
                      StoredFovCase{"negative", -20.0f, 1.0f},
                      StoredFovCase{"notANumber", std::numeric_limits<float>::quiet_NaN(), 65.0f},
                      StoredFovCase{"infinite", std::numeric_limits<float>::infinity(), 65.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FPSCameraTest, JumpingLiftsTheViewAndLandingDipsIt) {
    ASSERT_TRUE(player->IsGrounded());
    // The key is down for exactly one frame, which is enough to start a jump and lift the view by
    // more than 0.08.
    InputState::Current().KeyDown(KeyCode::Space);
    Frames(1);
    InputState::Current().KeyUp(KeyCode::Space);
    EXPECT_GT(fps->currentJumpOffset, 0.08f);
    EXPECT_LE(fps->currentJumpOffset, fps->jumpPower);

    player->PlaceAt({0.0f, 3.0f, 0.0f});
    // Starts at the rest height, so it records nothing but dips. The character falls from 3 m, and
    // the loop runs long enough to cover the fall, the dip on landing and the return to rest
    // checked at the end.
    float lowest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        lowest = std::min(lowest, fps->currentJumpOffset);
    }
    EXPECT_LT(lowest, -0.12f);
    EXPECT_GE(lowest, -fps->landPower);
    EXPECT_NEAR(fps->currentJumpOffset, 0.0f, 0.01f);
}

TEST_F(FPSCameraTest, BobbingOffKeepsTheViewStillButRecoilStillKicks) {
    fps->useBobbing = false;
    Frames(2);
    // Compared exactly: with bobbing off, not even a tiny movement may be left on the pivot.
    // Recoil moves the same pivot, which is why the shot below must still push it back from this
    // base position.
    EXPECT_EQ(fps->recoilPivot->LocalPosition(), fps->recoilPivotBasePosition);
    fps->FireRecoil(Gun(300.0f));
    Frames(3);
    EXPECT_LT(fps->recoilPivot->LocalPosition().z, fps->recoilPivotBasePosition.z - 0.01f);
}

TEST_F(FPSCameraTest, ViewLagAndLeanSnapToExactlyZeroAtRest) {
    // The fields are set by hand, which gives a known lag and lean without turning or walking the
    // character.
    fps->currentWeaponLag = {2.0f, -1.5f};
    fps->displayedWeaponLag = {2.0f, -1.5f};
    fps->currentStrafeLean = 3.0f;
    Seconds(3.0f);
    // Exact comparison is intended. Smoothing alone comes ever closer to zero without a clean end,
    // so the camera has to snap the last remainder, the lag's velocity included.
    EXPECT_EQ(fps->currentWeaponLag, Vector2::Zero);
    EXPECT_EQ(fps->displayedWeaponLag, Vector2::Zero);
    EXPECT_EQ(fps->currentStrafeLean, 0.0f);
    EXPECT_EQ(fps->weaponLagVel, Vector2::Zero);
}

TEST_F(FPSCameraTest, AimsAtTheCentreOfTheViewOr100AlongItIntoOpenSky) {
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_LT(Vector3::Distance(fps->GetCamLookBulletPoint(), centre.GetPoint(FPSCamera::kAimMissDistance)),
              1e-3f);
    // The box is centred at 30.5 and 1 deep, so its near face, where the aim ray ends, lies at z =
    // 30.
    Box("wall", {0.0f, 1.5f, 30.5f}, {40.0f, 40.0f, 1.0f});
    Frames(1);
    EXPECT_NEAR(fps->GetCamLookBulletPoint().z, 30.0f, 0.02f);
}

TEST_F(FPSCameraTest, TheMatchEndDetachesTheCameraAndContinuingPutsItBack) {
    // No frame runs between raising an event and the checks, so the camera must react while the
    // event is being raised.
    GameController::MatchFinidhed().Raise();
    EXPECT_FALSE(fps->Enabled());
    EXPECT_EQ(CameraPose().Parent(), nullptr);
    GameController::ContinueMatch().Raise();
    EXPECT_TRUE(fps->Enabled());
    EXPECT_TRUE(CameraPose().IsChildOf(player->GetTransform()));
}

} // namespace
} // namespace ruckus

/*
 * Drags the mouse across the look area and measures how far the first-person and third-person
 * views turn. The fixture stores the bobbing setting, adds the input controller, runs a few frames
 * and then presses the look area; from then on Drag moves the pointer frame by frame and the
 * cameras smooth the result. Tests therefore wait after a drag before they read an angle. Walking,
 * recoil and the scope's effect on the look gain are checked on the same setup.
 */
#include "CameraScene.h"

#include "controls/GameInputController.h"
#include "platform/input/InputState.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Screen.h"
#include "platform/services/Settings.h"
#include "weapons/GunInfo.h"

#include <cmath>

namespace ruckus {
namespace {

/// The look drag of the on-foot controls, made with the mouse as a desktop player makes it.
class LookDragTest : public CameraScene {
protected:
    /// bobbing: the settings screen's head-bob switch, read when the first-person camera starts.
    explicit LookDragTest(int bobbing = 1) {
        // Must be stored before the first frame, in which the camera starts and reads it.
        Settings::SetInt("Settings_BobbingEnabled", bobbing);
        GameObject::Create("Controls").AddComponent<GameInputController>();
        InputState::Current().MouseMove(mouse);
        Frames(3);
        GameInputController::instance()->GeneralListenerAreaTouchDown();
    }

    /// Moves the mouse by (dx, dy) pixels over frames, at most perFrame pixels a frame.
    void Drag(float dx, float dy, float perFrame = 20.0f) {
        // A drag of 200 pixels at 20 a frame takes 10 steps, and one of 2000 at 5 takes 400. The
        // minimum of one step keeps a drag of zero from dividing by zero.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / perFrame)));
        for (int i = 0; i < steps; ++i) {
            mouse = mouse + Vector2{dx, dy} * (1.0f / static_cast<float>(steps));
            InputState::Current().MouseMove(mouse);
            Frames(1);
        }
    }

    /// Degrees in (-180, 180].
    static float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

    Vector2 mouse{640.0f, 360.0f};
};

TEST_F(LookDragTest, ADragTurnsTheCharacterInFirstPerson) {
    Drag(200.0f, 0.0f);
    // The view is smoothed and needs the time to arrive. The expected turn is 200 * 320 / 1280 =
    // 50 degrees.
    Seconds(1.0f);
    // 320 degrees per screen width.
    EXPECT_NEAR(Signed(player->GetTransform().EulerAngles().y), 200.0f * 320.0f / 1280.0f, 0.5f);
}

TEST_F(LookDragTest, DraggingUpLooksUpInFirstPerson) {
    Drag(0.0f, 100.0f);
    Seconds(1.0f);
    const float expected = GameInputController::instance()->moveOffset.y;
    // Makes sure the drag produced a real pitch; with a value near zero the comparison below would
    // prove nothing. Since the forward vector has length 1, the arcsine of its y is the pitch
    // angle.
    ASSERT_GT(expected, 5.0f);
    const Vector3 forward = CameraPose().Forward();
    EXPECT_NEAR(std::asin(forward.y) * 180.0f / 3.14159265f, expected, 0.5f);
}

struct WidthCase {
    float pixels;
    float degrees;
};

class ThirdPersonDragTest : public LookDragTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ThirdPersonDragTest, ADragTurnsTheThirdPersonViewByItsShareOfTheScreenWidth) {
    UseThirdPerson();
    Frames(2);
    Drag(GetParam().pixels, 0.0f);
    Seconds(1.0f);
    // Both angles are wrapped to the same range before they are compared. The full-width drag of
    // 273.24 degrees becomes -86.76, which is the same direction.
    EXPECT_NEAR(Signed(tps->pivotParent->GetTransform().EulerAngles().y), Signed(GetParam().degrees), 0.5f);
}

// 0.55 x 1.38 x 360 degrees per screen width, whatever the resolution.
INSTANTIATE_TEST_SUITE_P(Widths, ThirdPersonDragTest,
                         ::testing::Values(WidthCase{320.0f, 68.31f}, WidthCase{-640.0f, -136.62f},
                                           WidthCase{1280.0f, 273.24f}));

TEST_F(LookDragTest, ThePitchStopsAtItsLowerLimitAndDraggingBackWorksAtOnce) {
    UseThirdPerson();
    Frames(2);
    // Slowly, so the smoothed pitch reaches the limit before the drag runs far past it.
    Drag(0.0f, -2000.0f, 5.0f);
    Seconds(0.5f);
    const float pitch = Pivot().LocalEulerAngles().x;
    EXPECT_GE(pitch, tps->currentSettings.maxTopAng);
    // Once the pitch is at its limit, another 400 pixels in the same direction must not add to the
    // stored drag. Otherwise the player would have to undo that surplus before dragging back had
    // any effect, and the 40 pixels below would not move the view.
    const float accumulated = tps->bigMouseDelta.y;
    Drag(0.0f, -400.0f, 5.0f);
    EXPECT_FLOAT_EQ(tps->bigMouseDelta.y, accumulated);
    Drag(0.0f, 40.0f);
    Seconds(0.5f);
    EXPECT_LT(Pivot().LocalEulerAngles().x, pitch - 2.0f);
}

struct BobCase {
    const char* name;
    int bobbing;
    bool moves;
};

class WalkingBobTest : public LookDragTest, public ::testing::WithParamInterface<BobCase> {
protected:
    // GetParam is static, so it can be read here although the parameter interface is a later base
    // class than LookDragTest.
    WalkingBobTest() : LookDragTest(GetParam().bobbing) {}
};

TEST_P(WalkingBobTest, WalkingBobsTheViewOnlyWithBobbingOnAndRecoilKicksEither) {
    ASSERT_EQ(fps->useBobbing, GetParam().moves);
    Drag(40.0f, 0.0f);
    // Forward, as the joystick writes it.
    player->moveNormalDir = {0.0f, 1.0f};
    Seconds(0.5f);
    // Both start on the wrong side of any height the bob reaches, so the first sample replaces
    // them.
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const float height = fps->recoilPivot->LocalPosition().y - fps->recoilPivotBasePosition.y;
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
    }
    // Proves that the character really walked. A view that stays still because the character
    // stands would otherwise pass the case without bobbing.
    ASSERT_GT(player->characterController->Velocity().Magnitude(), 3.0f);
    if (GetParam().moves) {
        EXPECT_GT(highest - lowest, 0.02f);
    } else {
        EXPECT_EQ(highest, 0.0f);
        EXPECT_EQ(lowest, 0.0f);
    }
    // The kick is measured from the position just before the shot, not from the base, because
    // walking may already have moved the pivot.
    const float before = fps->recoilPivot->LocalPosition().z;
    GunInfo gun;
    gun.recoilStrength = 300.0f;
    fps->FireRecoil(gun);
    Frames(3);
    EXPECT_LT(fps->recoilPivot->LocalPosition().z, before - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Settings, WalkingBobTest,
                         ::testing::Values(BobCase{"on", 1, true}, BobCase{"off", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookDragTest, TheScopeNarrowsTheLookGain) {
    fps->EnterSniperMode(true);
    // The gain is read while scoped and compared with the one after leaving, so the test does not
    // depend on exact values.
    const float scoped = GameInputController::instance()->_inwWidthGrad;
    fps->EnterSniperMode(false);
    EXPECT_LT(scoped, GameInputController::instance()->_inwWidthGrad);
}

} // namespace
} // namespace ruckus

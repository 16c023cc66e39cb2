/*
 * Checks the desktop side of the controls: when the pointer is locked, how mouse motion and the
 * left button act, and how Escape, Left Alt and death free the pointer. The fixture runs two
 * frames with the character in play, so its tests start with the pointer held. Input is fed to the
 * shared InputState and shows its effect after the next frame.
 */
#include "controls/KeyboardMouseControls.h"

#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "hud/GameWindow.h"
#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputState.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::HudRig;

/// A desktop match HUD with the local character in play.
class KeyboardMouseControlsTest : public ::testing::Test {
protected:
    HudRig rig{GameMode::Sandbox, false};
    InputState& input = InputState::Current();

    KeyboardMouseControlsTest() { rig.Frames(2); }

    // A frame runs with the key down and another after it is up, so that a second Press of the
    // same key counts as a new press and not as one long hold.
    void Press(KeyCode key) {
        input.KeyDown(key);
        rig.Frames(1);
        input.KeyUp(key);
        rig.Frames(1);
    }

    bool Paused() const { return rig.Window().PausePanel->ActiveSelf(); }
};

TEST_F(KeyboardMouseControlsTest, InPlayThePointerIsHeldAndItsMotionTurnsTheViewWithoutAButton) {
    EXPECT_TRUE(Cursor::Locked());
    const float yaw = rig.Controls().moveOffset.x;
    // Moves relative to the present position, since a held pointer turns the view by its motion
    // and not by where it stands.
    input.MouseMove(input.MousePosition() + Vector2{128.0f, 0.0f});
    rig.Frames(1);
    EXPECT_GT(rig.Controls().moveOffset.x, yaw + 10.0f);
}

TEST_F(KeyboardMouseControlsTest, APressAfterATurnKeepsTheViewWhereTheTurnLeftIt) {
    input.MouseMove(input.MousePosition() + Vector2{128.0f, 0.0f});
    rig.Frames(1);
    const float turned = rig.Controls().moveOffset.x;
    // The mouse does not move between press and release, so a change of yaw here could only come
    // from the press being taken as the start of a drag.
    input.MouseButtonDown(0);
    rig.Frames(2);
    EXPECT_NEAR(rig.Controls().moveOffset.x, turned, 1e-3f);
    input.MouseButtonUp(0);
    rig.Frames(2);
    EXPECT_NEAR(rig.Controls().moveOffset.x, turned, 1e-3f);
}

TEST_F(KeyboardMouseControlsTest, TheLeftButtonShootsWhileHeld) {
    input.MouseButtonDown(0);
    rig.Frames(1);
    EXPECT_TRUE(rig.Player().isNowShooting);
    input.MouseButtonUp(0);
    rig.Frames(1);
    EXPECT_FALSE(rig.Player().isNowShooting);
}

TEST_F(KeyboardMouseControlsTest, EscapePausesAndFreesThePointerAndAgainResumes) {
    Press(KeyCode::Escape);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Cursor::Locked());
    Press(KeyCode::Escape);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Cursor::Locked());
}

TEST_F(KeyboardMouseControlsTest, LeftAltFreesThePointerWhileHeld) {
    input.KeyDown(KeyCode::LeftAlt);
    rig.Frames(1);
    EXPECT_FALSE(Cursor::Locked());
    input.KeyUp(KeyCode::LeftAlt);
    rig.Frames(1);
    EXPECT_TRUE(Cursor::Locked());
}

TEST_F(KeyboardMouseControlsTest, ADeadPlayerGetsThePointerBack) {
    // The damage far exceeds the character's hit points, so one call kills.
    rig.Player().ApplyDamage(1.0e6f, -1);
    rig.Frames(3);
    EXPECT_FALSE(rig.Player().IsAlive());
    EXPECT_FALSE(Cursor::Locked());
}

TEST(KeyboardMouseControlsOnPhonesTest, PhonesNeverHoldThePointer) {
    HudRig rig(GameMode::Sandbox, true);
    rig.Frames(2);
    EXPECT_FALSE(Cursor::Locked());
}

} // namespace
} // namespace ruckus

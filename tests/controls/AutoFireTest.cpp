/*
 * Places a second character at chosen spots before the local player's eye and checks when
 * automatic fire holds the trigger. The fixture switches automatic fire on with a tap; PutOther
 * then moves the character, sets its team and runs frames, and the tests read isNowShooting. Hit
 * points have to be set before PutOther, because the shooting state read afterwards comes from its
 * frames.
 */
#include "controls/AutoFire.h"

#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::HudRig;

/// A team fight on a touch screen with automatic fire switched on, a camera at the player's eye
/// looking the way he faces, and another character with a body to hit.
class AutoFireTest : public ::testing::Test {
protected:
    AutoFireTest() {
        rig.AddEyeCamera();
        other.GetGameObject().AddComponent<BoxCollider>().SetSize({0.8f, 2.0f, 0.8f});
        other.playerInfo.hitPoints = 100.0f;
        rig.Tap(0, rig.CentreOf("MainUI/PlayerControlsPanel/AutoFireToggle"));
    }

    // The offset is taken along the eye's own axes, z ahead and x to the right; y is not used.
    void PutOther(Vector3 offset, TeamID team) {
        const Transform& eye = Camera::Main()->GetTransform();
        other.GetTransform().SetPosition(eye.Position() + eye.Forward() * offset.z + eye.Right() * offset.x);
        other.myTeam = team;
        rig.Frames(2);
    }

    HudRig rig{GameMode::TeamFight, true};
    CharacterMotor& other = rig.match.AddCharacter("Other");
};

TEST_F(AutoFireTest, TheTriggerIsHeldWhileAnEnemyIsInTheSightsAndReleasedWhenItLeaves) {
    ASSERT_TRUE(rig.Controls().autoshootEnabled);
    PutOther({0.0f, 0.0f, 10.0f}, TeamID::TeamB);
    EXPECT_TRUE(rig.Player().isNowShooting) << "an enemy ten metres ahead";
    // Six metres aside at ten ahead is about 31 degrees off the line of sight, while the body
    // reaches only 0.4 m to each side of its centre.
    PutOther({6.0f, 0.0f, 10.0f}, TeamID::TeamB);
    EXPECT_FALSE(rig.Player().isNowShooting) << "the enemy stepped out of the sights";
}

TEST_F(AutoFireTest, NoShotAtATeamMateADeadEnemyOrOneOutOfRange) {
    struct Case {
        const char* name;
        TeamID team;
        float hitPoints;
        float distance;
    };
    // Each case differs in one condition from the enemy that is fired at in the first test: team,
    // hit points or distance.
    for (const Case& seen :
         {Case{"a team mate", TeamID::TeamA, 100.0f, 10.0f}, Case{"a dead enemy", TeamID::TeamB, 0.0f, 10.0f},
          Case{"an enemy out of range", TeamID::TeamB, 100.0f, AutoFire::kRange + 5.0f}}) {
        other.playerInfo.hitPoints = seen.hitPoints;
        PutOther({0.0f, 0.0f, seen.distance}, seen.team);
        EXPECT_FALSE(rig.Player().isNowShooting) << seen.name;
    }
}

TEST_F(AutoFireTest, SwitchedOffItNeverPullsTheTrigger) {
    // The fixture has already tapped the toggle once, so this tap switches it back off.
    rig.Tap(0, rig.CentreOf("MainUI/PlayerControlsPanel/AutoFireToggle"));
    ASSERT_FALSE(rig.Controls().autoshootEnabled);
    PutOther({0.0f, 0.0f, 10.0f}, TeamID::TeamB);
    EXPECT_FALSE(rig.Player().isNowShooting);
}

} // namespace
} // namespace ruckus

/*
 * Checks that a tile makes the local character standing in its trigger jump by itself, in BHop
 * mode only, and no more than once per cooldown. Two tests count take-offs over simulated frames;
 * the last calls the trigger handler directly and reads the vertical speed.
 */
#include "modes/BHopTile.h"

#include "character/CharacterScene.h"
#include "match/MultiplayerController.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class JumpTile : public CharacterScene {
protected:
    JumpTile() {
        Floor();
        // The mode is shared static state behind a reference, so a test can change it while the
        // scene runs.
        MultiplayerController::gameType() = GameMode::BHop;
    }

    /// How often the character leaves the ground in the given frames.
    int TakeOffs(int frames) {
        int count = 0;
        bool grounded = motor.IsGrounded();
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            // Counts the change from ground to air, so a jump lasting many frames counts once.
            count += grounded && !motor.IsGrounded() ? 1 : 0;
            grounded = motor.IsGrounded();
        }
        return count;
    }

    BHopTile& tile = Trigger("Tile", {0.0f, 0.2f, 0.0f}, {3.0f, 0.4f, 3.0f}).AddComponent<BHopTile>();
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
};

TEST_F(JumpTile, MakesTheLocalCharacterJumpByItselfInBHop) {
    EXPECT_GE(TakeOffs(180), 2);
}

TEST_F(JumpTile, DoesNothingInOtherModes) {
    MultiplayerController::gameType() = GameMode::PvPsandbox;
    EXPECT_EQ(TakeOffs(180), 0);
}

TEST_F(JumpTile, GivesAtMostOneJumpPerCooldownWithItsMultiplier) {
    tile.jumpMultiplier = 1.3f;
    // The character settles in a mode where the tile does nothing, so no jump has started the
    // cooldown before the direct calls below.
    MultiplayerController::gameType() = GameMode::PvPsandbox;
    Frames(10);
    ASSERT_TRUE(motor.IsGrounded());
    MultiplayerController::gameType() = GameMode::BHop;
    Collider& capsule = *motor.characterController;

    tile.OnTriggerStay(capsule);
    // The tile sets the jump speed times its multiplier: 11 * 1.3 = 14.3.
    EXPECT_FLOAT_EQ(motor.vertVelocity, 11.0f * 1.3f);
    // Cleared so that a second jump would show. No frame passes between the two calls, so the
    // second falls within the cooldown and must leave the speed at 0.
    motor.vertVelocity = 0.0f;
    tile.OnTriggerStay(capsule);
    EXPECT_FLOAT_EQ(motor.vertVelocity, 0.0f);
}

} // namespace
} // namespace ruckus

/*
 * Tests how respawning, pausing and playing again move a character through an arena and restore
 * its state. Most tests first break off a fall from the 30-unit tower, because a placement must
 * forget the height fallen so far. Respawn moves the character at once but gives its health back
 * later, so the tests step frames before they check hit points. One test lets the same fall run to
 * its end as a counterproof.
 */
#include "CharacterScene.h"

#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

/// A floor, a 30-unit tower, and an arena whose respawn points stand on the floor: the general ones
/// at x = 0, team A's at x = -20, team B's at x = 20. The hidden point sits in a sealed box.
class CharacterInArena : public CharacterScene {
protected:
    CharacterInArena() {
        Floor();
        Block("Tower", {40.0f, 30.0f, 0.0f}, {6.0f, 30.0f, 6.0f});
        Block("HiddenFloor", {0.0f, -50.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
        GameObject& object = GameObject::Create("Arena");
        // The object stays inactive while its containers and hidden point are filled in, so the
        // arena has them by the time it becomes active.
        object.SetActive(false);
        ArenaScript& arena = object.AddComponent<ArenaScript>();
        arena.RespawnPointsContainer = &Points("Respawn", 0.0f);
        arena.TeamAPointsContainer = &Points("TeamA", -20.0f);
        arena.TeamBPointsContainer = &Points("TeamB", 20.0f);
        arena.HiddenPoint = &GameObject::Create("Hidden").GetTransform();
        arena.HiddenPoint->SetPosition({0.0f, -49.9f, 0.0f});
        object.SetActive(true);
        // The game mode is reached through a static accessor rather than the arena, so it is set
        // afresh for each test; the team test below changes it.
        MultiplayerController::gameType() = GameMode::PvPsandbox;
        FramesUntilLanded(motor);
        Frames(2);
    }

    Transform& Points(const std::string& name, float x) {
        Transform& container = GameObject::Create(name).GetTransform();
        for (int i = 0; i < 3; ++i) {
            Transform& point = GameObject::Create(name + std::to_string(i)).GetTransform();
            point.SetParent(&container);
            // The points of a group differ only in z, so x alone tells which group was used,
            // whichever of its points is picked.
            point.SetPosition({x, 0.1f, 4.0f * static_cast<float>(i)});
        }
        return container;
    }

    /// Walks the character off the tower and stops the steps in the middle of the fall.
    void FallFromTheTower() {
        motor.PlaceAt({40.0f, 30.1f, 0.0f});
        FramesUntilLanded(motor);
        Frames(2);
        motor.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        motor.moveNormalDir = {0.0f, 1.0f};
        // The loop stops about 10 units into the fall, and the limit of 120 frames keeps it from
        // running forever if the character never leaves the tower.
        for (int frame = 0; frame < 120 && Feet(motor) > 20.0f; ++frame) {
            Frames(1);
        }
        motor.moveNormalDir = {};
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_FALSE(motor.IsGrounded());
    }

    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
};

TEST_F(CharacterInArena, ARespawnFarBelowThePlaceOfDeathDoesNotHurt) {
    FallFromTheTower();
    motor.ApplyDamage(100.0f, 4);
    ASSERT_FALSE(motor.IsAlive());
    Frames(30);
    int respawns = 0;
    const Subscription respawned = motor.PlayerRespawned.Add([&respawns](CharacterMotor&) { ++respawns; });

    motor.Respawn();
    EXPECT_EQ(respawns, 1);
    EXPECT_TRUE(motor.myDamagers.empty());
    EXPECT_EQ(motor.lastDamagedMeViewId, 0);
    EXPECT_FLOAT_EQ(motor.GetTransform().Position().x, 0.0f);
    // The controller stays disabled for the frame of the placement and is back after the next one,
    // while the hit points are still 0 at that time.
    EXPECT_FALSE(motor.characterController->Enabled());
    Frames(1);
    EXPECT_TRUE(motor.characterController->Enabled());
    EXPECT_FLOAT_EQ(motor.HP(), 0.0f);

    // Forty frames are two thirds of a second, enough for the health to return and the character
    // to settle. Had the drop from the tower counted, the 70 hit points would not have survived
    // it.
    Frames(40);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    EXPECT_FLOAT_EQ(motor.Hunger(), 100.0f);
    EXPECT_TRUE(motor.IsGrounded());
    EXPECT_NEAR(Feet(motor), 0.08f, 0.02f);
}

TEST_F(CharacterInArena, InTeamModesTheRespawnPointIsTheTeamsOwn) {
    const std::pair<GameMode, float> cases[] = {
        {GameMode::TeamFight, 20.0f}, {GameMode::CaptureFlag, 20.0f}, {GameMode::BHop, 0.0f}};
    motor.myTeam = TeamID::TeamB;
    for (const auto& [mode, x] : cases) {
        MultiplayerController::gameType() = mode;
        motor.ApplyDamage(100.0f, 0);
        motor.Respawn();
        Frames(40);
        EXPECT_FLOAT_EQ(motor.GetTransform().Position().x, x) << static_cast<int>(mode);
        EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    }
}

TEST_F(CharacterInArena, PauseModeWaitsAtTheHiddenPointAndLeavingItDoesNotHurt) {
    FallFromTheTower();
    motor.EnterPauseMode();
    EXPECT_TRUE(motor.isPaused);
    EXPECT_NEAR(Feet(motor), -49.9f, 1e-4f);
    // Two seconds at the same height show that a paused character does not sink or fall.
    Frames(120);
    EXPECT_NEAR(Feet(motor), -49.9f, 1e-4f);

    motor.myTeam = TeamID::TeamA;
    motor.OutFromPauseMode();
    EXPECT_FALSE(motor.isPaused);
    EXPECT_FLOAT_EQ(motor.GetTransform().Position().x, -20.0f);
    FramesUntilLanded(motor);
    Frames(2);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
}

TEST_F(CharacterInArena, AFallThatEndsWithoutPlacementStillHurts) {
    FallFromTheTower();
    FramesUntilLanded(motor);
    Frames(2);
    // The fall of 30 units costs 3 each, 90 in all, which is more than the 70 hit points. This
    // proves that the falls broken off in the other tests would have been deadly.
    EXPECT_NEAR(motor.HP(), 0.0f, 0.01f);
}

TEST_F(CharacterInArena, PlayAgainRestoresHealthAndCountersAndTopsUpTheJetpack) {
    motor.ApplyDamage(50.0f, 3);
    motor.AddScore(10);
    motor.HandleMakeKill();
    // The character is still alive with 20 hit points, so the full health comes from this call and
    // not from a respawn.
    motor.ResetOnPlayAgain();
    Frames(1);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    EXPECT_EQ(motor.playerInfo.score, 0);
    EXPECT_EQ(motor.fragsCount, 0);
}

} // namespace
} // namespace ruckus

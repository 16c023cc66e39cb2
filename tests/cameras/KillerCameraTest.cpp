/*
 * Follows the view from the player's death to the respawn. The switcher turns the kill camera on
 * and the other two off; the kill camera then pulls back, holds for a moment and, if there is a
 * killer, watches that character from the side. A test enters this path through damage by the
 * world, which gives no target, or by handing the switcher a target directly. The last test loads
 * a real map instead of the small scene.
 */
#include "CameraScene.h"

#include "platform/content/SceneLoader.h"
#include "platform/core/EngineScope.h"
#include "platform/math/NearVector.h"

namespace ruckus {
namespace {

class KillerCameraTest : public CameraScene {
protected:
    KillerCameraTest() { Frames(3); }

    /// Kills the local character by the world (a fall): a death without a killer.
    void DieByTheWorld() const { player->ApplyDamage(1000.0f, -1); }

    /// A character of another player standing at position.
    CharacterMotor& Killer(Vector3 position) {
        GameObject& object = GameObject::Create("Killer");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<CharacterMotor>();
    }
};

TEST_F(KillerCameraTest, TheLocalCharactersDeathTurnsToTheKillCameraAlone) {
    DieByTheWorld();
    EXPECT_TRUE(killer->Enabled());
    EXPECT_FALSE(fps->Enabled());
    EXPECT_FALSE(tps->Enabled());
    EXPECT_TRUE(switcher->IsActiveCamera(*killer));
    EXPECT_EQ(CameraPose().Parent(), nullptr) << "the camera leaves the character";
}

TEST_F(KillerCameraTest, PullsBackAndUpThenStaysWhenNobodyKilledThePlayer) {
    const Vector3 start = CameraPose().Position();
    const Vector3 forward = CameraPose().Forward();
    DieByTheWorld();
    Seconds(KillerCamera::PullBackSeconds + 0.05f);
    // The pull-back ends 2.9 behind the starting point and 0.65 above it, measured along the view
    // the player had at death. From there the camera looks back at the starting point.
    const Vector3 pulledBack = start - forward * 2.9f + Vector3::Up * 0.65f;
    testing::ExpectNear(CameraPose().Position(), pulledBack, 1e-3f);
    testing::ExpectNear(CameraPose().Forward(), (start - pulledBack).Normalized(), 1e-3f);
    // Without a killer there is no second phase, so a further second must change nothing and
    // lookingFX stays set.
    Seconds(1.0f);
    testing::ExpectNear(CameraPose().Position(), pulledBack, 1e-3f);
    EXPECT_TRUE(killer->lookingFX);
}

TEST_F(KillerCameraTest, AfterThePullBackWatchesTheKillerFromTheSide) {
    const CharacterMotor& other = Killer({10.0f, 0.0f, 5.0f});
    switcher->ActivateKillercamera(&other.GetTransform());
    // This moment lies after the pull-back but inside the hold. Waiting HoldSeconds more passes
    // the end of the hold, and the camera moves to the killer.
    Seconds(KillerCamera::PullBackSeconds + 0.2f);
    EXPECT_TRUE(killer->lookingFX) << "the pull-back holds a moment";
    Seconds(KillerCamera::HoldSeconds);
    EXPECT_FALSE(killer->lookingFX);
    // With the killer at (10, 0, 5), the camera stands 3 to the side and 1.92 up. It looks at a
    // point 1.47 above the killer's feet, so slightly downwards.
    testing::ExpectNear(CameraPose().Position(), Vector3(7.0f, 1.92f, 5.0f), 1e-3f);
    const Vector3 lookPoint{10.0f, 1.47f, 5.0f};
    testing::ExpectNear(CameraPose().Forward(), (lookPoint - CameraPose().Position()).Normalized(), 1e-3f);
}

TEST_F(KillerCameraTest, AKillerWhoLeavesLeavesTheCameraWhereItIs) {
    CharacterMotor& other = Killer({10.0f, 0.0f, 5.0f});
    switcher->ActivateKillercamera(&other.GetTransform());
    Seconds(1.0f);
    const Vector3 watching = CameraPose().Position();
    Object::Destroy(other.GetGameObject());
    // The frames let the destruction take effect. After that the reference reads as null, and the
    // camera must hold its last place.
    Frames(2);
    EXPECT_EQ(killer->target.Get(), nullptr);
    testing::ExpectNear(CameraPose().Position(), watching, 1e-4f);
}

TEST_F(KillerCameraTest, ContinueRespawnsThePlayerInFirstPerson) {
    DieByTheWorld();
    Seconds(1.0f);
    switcher->DisableKillerCamera(true);
    EXPECT_FALSE(killer->Enabled());
    EXPECT_EQ(killer->target.Get(), nullptr);
    EXPECT_TRUE(fps->Enabled());
    EXPECT_TRUE(switcher->IsActiveCamera(*fps));
    // The cameras change at once, but the player comes back to life after a delay, so this is
    // checked later.
    Seconds(0.6f);
    EXPECT_TRUE(player->IsAlive());
}

TEST_F(KillerCameraTest, ARespawnByOtherMeansAlsoEndsTheKillCamera) {
    DieByTheWorld();
    Seconds(1.0f);
    player->Respawn();
    // Checked without running a frame: the respawn itself has to end the kill camera.
    EXPECT_FALSE(killer->Enabled());
    EXPECT_TRUE(switcher->IsActiveCamera(*fps));
}

// A map's camera wakes with its scene, before its camera counts as the main one: the switcher
// still finds the behaviours beside it.
TEST(CameraTemplateTest, TheSwitcherOfAMapKnowsEveryCameraOfItsCamera) {
    Engine engine({.name = "map-camera", .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"});
    const EngineScope scope(engine);
    SceneLoader::Install(engine);
    ASSERT_TRUE(engine.LoadScene("Dust"));
    engine.Step(1.0f / 60.0f);
    const CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance();
    ASSERT_NE(switcher, nullptr);
    EXPECT_NE(switcher->fpsCam.Get(), nullptr);
    EXPECT_NE(switcher->tpsCam.Get(), nullptr);
    // The switcher's field has a more general type, so the cast proves both that it is set and
    // that it holds a kill camera.
    EXPECT_NE(dynamic_cast<KillerCamera*>(switcher->killerCamera.Get()), nullptr);
}

} // namespace
} // namespace ruckus

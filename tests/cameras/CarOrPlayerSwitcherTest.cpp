/*
 * Checks how the switcher moves between first person, near third person and normal third person,
 * and what makes it fall back. The tests press the view or scope button, change the records or
 * pause the character, then read the result from the two cameras and the switcher together.
 */
#include "CameraScene.h"

#include "cameras/TPSCamSettingsList.h"

#include <vector>

namespace ruckus {
namespace {

class CarOrPlayerSwitcherTest : public CameraScene {
protected:
    // Three frames let the scene's components start before a test body runs.
    CarOrPlayerSwitcherTest() { Frames(3); }

    static std::vector<TPSCamSettings> Records() {
        return {Record(CamMode::TPSnear, 1.2f), Record(CamMode::TPSnormal, 2.5f)};
    }

    /// Which view is up: "FPS", "TPSnear" or "TPSnormal" when exactly one behaviour drives the
    /// camera and the switcher agrees; "mixed" otherwise.
    std::string View() const {
        if (fps->Enabled() && !tps->Enabled() && switcher->IsActiveCamera(*fps)) {
            return "FPS";
        }
        if (tps->Enabled() && !fps->Enabled() && switcher->IsActiveCamera(*tps)) {
            // Any third-person mode other than TPSnear is reported as "TPSnormal".
            return tps->CurrentMode() == CamMode::TPSnear ? "TPSnear" : "TPSnormal";
        }
        return "mixed";
    }
};

TEST_F(CarOrPlayerSwitcherTest, StartsInFirstPersonWithOnlyThatCameraOn) {
    EXPECT_EQ(CarOrPlayerSwitcher::instance(), switcher);
    EXPECT_EQ(View(), "FPS");
}

TEST_F(CarOrPlayerSwitcherTest, TheViewButtonCyclesFirstPersonNearNormal) {
    switcher->RefreshTPSCamFollowSettings(Records());
    // The fourth press shows that the cycle wraps from first person back to near.
    const std::vector<std::pair<std::string, CameraMode>> cycle{{"TPSnear", CameraMode::TPS},
                                                                {"TPSnormal", CameraMode::TPS},
                                                                {"FPS", CameraMode::FPS},
                                                                {"TPSnear", CameraMode::TPS}};
    for (const auto& [view, mode] : cycle) {
        switcher->TottleCameras();
        Frames(2);
        EXPECT_EQ(View(), view);
        EXPECT_EQ(controller->cameraMode, mode) << view;
    }
}

TEST_F(CarOrPlayerSwitcherTest, TheViewButtonDoesNothingInAVehicleOrWithoutACharacter) {
    player->isInCar = true;
    switcher->TottleCameras();
    EXPECT_EQ(View(), "FPS");
    // Cleared again so that the second press is stopped by the missing character alone.
    player->isInCar = false;
    controller->OurPlayer = {};
    switcher->TottleCameras();
    EXPECT_EQ(View(), "FPS");
}

TEST_F(CarOrPlayerSwitcherTest, AWeaponChangeInNormalDistancePutsTheCameraNear) {
    switcher->RefreshTPSCamFollowSettings(Records());
    // Two presses lead from first person over near to normal.
    switcher->TottleCameras();
    switcher->TottleCameras();
    ASSERT_EQ(View(), "TPSnormal");
    // Handing over records stands in for the weapon change; even the same list brings the camera
    // from normal back to near.
    switcher->RefreshTPSCamFollowSettings(Records());
    EXPECT_EQ(View(), "TPSnear");
}

TEST_F(CarOrPlayerSwitcherTest, TheScopeButtonGoesToTheCameraThatIsUp) {
    switcher->ToggleSniperMode();
    EXPECT_TRUE(fps->isInSniperMode);
    switcher->ToggleSniperMode();
    EXPECT_FALSE(fps->isInSniperMode);
    // With third person up, the same button must reach the other camera and leave the first-person
    // scope off.
    switcher->TottleCameras();
    switcher->ToggleSniperMode();
    EXPECT_TRUE(tps->isInSniperMode);
    EXPECT_FALSE(fps->isInSniperMode);
}

TEST_F(CarOrPlayerSwitcherTest, LeavingPauseReturnsToFirstPerson) {
    switcher->TottleCameras();
    ASSERT_EQ(View(), "TPSnear");
    switcher->OnOutFromPauseMode();
    EXPECT_EQ(View(), "FPS");
}

TEST_F(CarOrPlayerSwitcherTest, TheCharacterLeavingItsPauseReturnsToFirstPerson) {
    switcher->TottleCameras();
    player->EnterPauseMode();
    // Entering the pause leaves the view alone; the change comes on leaving it.
    EXPECT_EQ(View(), "TPSnear");
    player->OutFromPauseMode();
    EXPECT_EQ(View(), "FPS");
}

using SwitcherStartTest = CameraScene;

TEST_F(SwitcherStartTest, TheCharactersOwnRecordsReachTheThirdPersonCamera) {
    // This fixture has not run any frames yet, so the records are on the character before the
    // switcher first looks for them.
    player->GetGameObject().AddComponent<TPSCamSettingsList>().camSettingsList = {
        Record(CamMode::TPSnear, 1.2f)};
    Frames(3);
    ASSERT_EQ(tps->SettingsList.size(), 1u);
    EXPECT_FLOAT_EQ(tps->currentSettings.normalDistanceFromPivotToCamera, 1.2f);
    EXPECT_EQ(tps->CurrentMode(), CamMode::TPSnear);
}

TEST_F(CarOrPlayerSwitcherTest, TheInstanceIsGoneWithItsObject) {
    Object::Destroy(switcher->GetGameObject());
    // The destruction takes effect with the frame. The first-person camera sits on the same
    // object, so its instance goes too.
    Frames(1);
    EXPECT_EQ(CarOrPlayerSwitcher::instance(), nullptr);
    EXPECT_EQ(FPSCamera::instance(), nullptr);
}

} // namespace
} // namespace ruckus

/*
 * Checks where the third-person camera stands, what it aims at and how it reacts to walls and to
 * its list of settings. The camera hangs on a pivot beside the character, so the tests measure two
 * things apart: the pivot's offset from the centre line and the camera's distance from the pivot.
 * First person is on when a test starts, and UseThirdPerson makes the change. Position and field
 * of view are smoothed, so tests wait before they compare final values.
 */
#include "CameraScene.h"

#include "platform/core/Object.h"
#include "platform/math/Ray.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <vector>

namespace ruckus {
namespace {

class TPSCameraTest : public CameraScene {
protected:
    /// The switcher has started and turned first person on.
    TPSCameraTest() { Frames(3); }

    float CameraDistance() const { return Vector3::Distance(CameraPose().Position(), Pivot().Position()); }
    /// The shoulder offset the pivot has from its centre line.
    float ShoulderOffset() const { return Vector3::Distance(Pivot().Position(), tps->pivotRelCenter); }
};

struct ShoulderCase {
    const char* name;
    /// Where a wall on the character's right starts; none when 0.
    float wallAt;
    // The expected shoulder offset. It is 0.9 when free, and a wall at 0.8 reduces it to 0.64,
    // which leaves 0.16 between the pivot and the wall.
    float offset;
};

class TPSShoulderTest : public TPSCameraTest, public ::testing::WithParamInterface<ShoulderCase> {};

TEST_P(TPSShoulderTest, KeepsThePivotOutOfAWallOnTheRight) {
    const ShoulderCase& c = GetParam();
    // Thin enough that a wall this close leaves the character where it stands.
    player->characterController->SetRadius(0.2f);
    if (c.wallAt > 0.0f) {
        // The box is 0.1 thick and placed by its centre, so adding half of that puts its near face
        // exactly at wallAt.
        Box("wall", {c.wallAt + 0.05f, 1.5f, 0.0f}, {0.1f, 4.0f, 4.0f});
    }
    UseThirdPerson();
    Seconds(0.5f);
    EXPECT_NEAR(ShoulderOffset(), c.offset, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Walls, TPSShoulderTest,
                         ::testing::Values(ShoulderCase{"none", 0.0f, 0.9f},
                                           // The probe starts 0.41 right of the centre line, past it.
                                           ShoulderCase{"at0_3", 0.3f, 0.9f},
                                           ShoulderCase{"at0_8", 0.8f, 0.64f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TPSCameraTest, MovesInFrontOfAWallBehindAndBackOutWhenItIsGone) {
    // The wall's front face is at z = -0.55 + 0.05 = -0.5, so the camera may stand at most 0.5
    // behind the pivot.
    GameObject& wall = Box("wall", {0.0f, 1.5f, -0.55f}, {10.0f, 6.0f, 0.1f});
    UseThirdPerson();
    Frames(1);
    const float start = CameraDistance();
    Frames(6);
    // The share of the way covered in six frames, with 0.5 as the end point. Shares can be
    // compared although the two movements start from different distances.
    const float movedIn = (start - CameraDistance()) / (start - 0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(CameraDistance(), 0.5f, 0.03f);
    // Close to the pivot the near clip plane is brought in to 0.15. Once the wall is gone it must
    // be back at 0.3.
    EXPECT_NEAR(camera->nearClipPlane, 0.15f, 0.01f);

    Object::Destroy(wall);
    Frames(1);
    const float inside = CameraDistance();
    Frames(6);
    // The same share for the way out, where the free distance of 1 is the end point.
    const float movedOut = (CameraDistance() - inside) / (1.0f - inside);
    Seconds(2.0f);
    EXPECT_NEAR(CameraDistance(), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    // Moving in is smoothed over 0.1 s, moving out over 0.3 s.
    EXPECT_GT(movedIn, 2.0f * movedOut) << movedIn << " in, " << movedOut << " out";
}

TEST_F(TPSCameraTest, KeepsEachModesDistance) {
    UseThirdPerson();
    // The near record is second in the list but becomes the current mode, so the choice goes by
    // mode and not by position. Its distance of 1.2 and shoulder offset of 0.6 must then be used.
    tps->SetSettingsList({Record(CamMode::TPSnormal, 2.5f), Record(CamMode::TPSnear, 1.2f, 0.6f)});
    EXPECT_EQ(tps->CurrentMode(), CamMode::TPSnear);
    Seconds(2.0f);
    EXPECT_NEAR(CameraDistance(), 1.2f, 0.02f);
    EXPECT_NEAR(ShoulderOffset(), 0.6f, 1e-3f);

    tps->SwitchMode(CamMode::TPSnormal);
    // After the switch the distance grows from 1.2 to 2.5, which needs the longer wait because
    // moving out is the slower direction.
    Seconds(3.0f);
    EXPECT_EQ(tps->CurrentMode(), CamMode::TPSnormal);
    EXPECT_NEAR(CameraDistance(), 2.5f, 0.02f);
    EXPECT_NEAR(ShoulderOffset(), 0.9f, 1e-3f);
}

TEST_F(TPSCameraTest, ARecordWithoutDistanceSitsOnThePivotWithTheNormalNearClip) {
    UseThirdPerson();
    tps->SetSettingsList({Record(CamMode::TPSnear, 0.0f)});
    Seconds(2.0f);
    const Vector3 position = CameraPose().Position();
    // A distance of zero must not lead to a position that is not a number. Checking this first
    // makes such a failure easy to tell from a wrong distance.
    ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    EXPECT_LT(CameraDistance(), 0.01f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    // Without a distance there is no other mode to switch to.
    tps->SwitchMode(CamMode::TPSnormal);
    EXPECT_EQ(tps->CurrentMode(), CamMode::TPSnear);
}

TEST_F(TPSCameraTest, ARecordsArrayWithoutNearRecordStopsTheCamera) {
    UseThirdPerson();
    Seconds(0.5f);
    tps->SetSettingsList({Record(CamMode::TPSnormal, 2.5f)});
    // Without a near record there are no current settings. The camera then stays exactly where it
    // was, even when the character is moved away.
    EXPECT_FALSE(tps->HasCurrentSettings());
    const Vector3 before = CameraPose().Position();
    player->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    Seconds(0.5f);
    EXPECT_EQ(CameraPose().Position(), before);
}

struct AimCase {
    const char* name;
    /// Distance of a wall ahead; none when 0.
    float wallAhead;
};

class TPSAimTest : public TPSCameraTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(TPSAimTest, AimsThroughTheCrosshairAtWhatItHitsOr300Along) {
    if (GetParam().wallAhead > 0.0f) {
        // The wall is 1 deep and centred half a unit further away, so its near face is at
        // wallAhead.
        Box("wall", {0.0f, 1.5f, GetParam().wallAhead + 0.5f}, {40.0f, 40.0f, 1.0f});
    }
    UseThirdPerson();
    Frames(1);
    // Looking up a little, so the ray misses the floor.
    tps->currentSettings.pivotXAngle = -10.0f;
    Seconds(0.5f);
    // The ray through the middle of the screen is built here independently, so the open-sky aim
    // point can be compared with a point on it.
    const Ray ray = camera->ScreenPointToRay(
        {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f});
    if (GetParam().wallAhead > 0.0f) {
        // The ray points upwards, so it meets the wall at a height that depends on the camera.
        // Comparing z alone is enough to show that the wall was hit.
        EXPECT_NEAR(tps->aimPoint.z, GetParam().wallAhead, 1e-3f);
    } else {
        EXPECT_LT(Vector3::Distance(tps->aimPoint, ray.GetPoint(TPSCamera::kAimDistance)), 1e-2f);
    }
    // The character looks 10 along the camera's forward.
    EXPECT_LT(
        Vector3::Distance(player->TargetAndLookPoint,
                          CameraPose().Position() + CameraPose().Forward() * TPSCamera::kLookPointDistance),
        1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, TPSAimTest,
                         ::testing::Values(AimCase{"openSky", 0.0f}, AimCase{"wall", 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TPSCameraTest, SniperModeNarrowsTheViewAndLeavingItRestoresIt) {
    UseThirdPerson();
    tps->EnterSniperMode();
    Seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView, 18.0f, 0.01f);
    // The toggle must also leave a mode that was entered through EnterSniperMode. The view glides
    // between 65 and 18, hence the wait of a second each time.
    tps->ToggleSniperMode();
    Seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView, 65.0f, 0.01f);
}

TEST_F(TPSCameraTest, TellsTheMatchThatTheThirdPersonViewIsUp) {
    Frames(2);
    // The mode must be first person beforehand, or the check after the switch would not show a
    // change.
    ASSERT_EQ(controller->cameraMode, CameraMode::FPS);
    UseThirdPerson();
    Frames(1);
    EXPECT_EQ(controller->cameraMode, CameraMode::TPS);
    ASSERT_TRUE(tps->pivotParent);
    EXPECT_EQ(tps->pivotParent->Name(), "TPSCameraPivots");
    EXPECT_EQ(tps->pivot->Name(), "pivot");
    EXPECT_EQ(CameraPose().Parent(), &Pivot());
}

} // namespace
} // namespace ruckus

/*
 * Checks that the held weapon's model hangs under the camera while first person is on, and is gone
 * in the other view. The fixture adds the weapon view next to the camera and links the two before
 * the first frame runs.
 */
#include "CameraScene.h"

#include "cameras/FPSWeaponView.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {
namespace {

class FPSWeaponViewTest : public CameraScene {
protected:
    FPSWeaponViewTest() {
        view = &camera->GetGameObject().AddComponent<FPSWeaponView>();
        view->fpsCam = Ref<FPSCamera>(*fps);
        Frames(3);
    }

    FPSWeaponView* view = nullptr;
};

TEST_F(FPSWeaponViewTest, ShowsTheWeaponInFrontOfTheFirstPersonCameraOnly) {
    EXPECT_EQ(view->ShownWeaponId(), "Pistol");
    ASSERT_EQ(CameraPose().ChildCount(), 1);
    const Transform& shown = *CameraPose().GetChild(0);
    EXPECT_NE(shown.GetGameObject().GetComponentInChildren<MeshRenderer>(), nullptr);
    EXPECT_FLOAT_EQ(shown.LocalPosition().z, 0.6f);

    switcher->TottleCameras();
    Frames(2);
    EXPECT_EQ(view->ShownWeaponId(), "");
    EXPECT_EQ(CameraPose().ChildCount(), 0);

    switcher->OnOutFromPauseMode();
    Frames(2);
    EXPECT_EQ(view->ShownWeaponId(), "Pistol");
    EXPECT_EQ(CameraPose().ChildCount(), 1);
}

TEST_F(FPSWeaponViewTest, AGunWithoutALookShowsNothing) {
    // The id is still taken over as the shown one although no model exists for it, so the id alone
    // does not prove that something is visible.
    view->weaponId = "Catapult";
    Frames(2);
    EXPECT_EQ(view->ShownWeaponId(), "Catapult");
    EXPECT_EQ(CameraPose().ChildCount(), 0);
}

} // namespace
} // namespace ruckus

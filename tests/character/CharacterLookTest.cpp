/*
 * Checks when the player's own body mesh is drawn under a first-person camera: hidden on foot and
 * in a helicopter, drawn in a car, on a motorbike or on a horse. The seat fields are written
 * directly, without boarding a vehicle, and one frame later the renderer's enabled flag must
 * follow.
 */
#include "cameras/CameraScene.h"

#include "character/CharacterLook.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {
namespace {

/// The local character of the camera scene with a drawn body, looked at in first person.
class CharacterLookTest : public CameraScene {
protected:
    CharacterLookTest() {
        GameObject& body = GameObject::Create("Body");
        body.GetTransform().SetParent(&player->GetTransform(), false);
        shape = &body.AddComponent<MeshRenderer>();
        // The body already hangs under the player when this component arrives, and the frames that
        // follow let it act before a test reads the flag.
        player->GetGameObject().AddComponent<CharacterLook>().character = Ref<CharacterMotor>(*player);
        Frames(3);
    }

    MeshRenderer* shape = nullptr;
};

TEST_F(CharacterLookTest, TheOwnBodyShowsInTheSeatOfAVehicleTheChaseCameraFollows) {
    ASSERT_EQ(controller->cameraMode, CameraMode::FPS);
    EXPECT_FALSE(shape->Component::Enabled()) << "on foot, through its own eyes";
    struct Case {
        VehicleType seat;
        bool shown;
    };
    // The seat changes without getting out in between, so the helicopter after the motorbike also
    // shows that a drawn body is hidden again.
    for (const Case& seated : {Case{VehicleType::Car, true}, Case{VehicleType::Moto, true},
                               Case{VehicleType::Heli, false}, Case{VehicleType::Horse, true}}) {
        player->isInCar = true;
        player->mySittingCarType = seated.seat;
        Frames(1);
        EXPECT_EQ(shape->Component::Enabled(), seated.shown) << static_cast<int>(seated.seat);
    }
    player->isInCar = false;
    Frames(1);
    EXPECT_FALSE(shape->Component::Enabled()) << "out again, first person";
}

} // namespace
} // namespace ruckus

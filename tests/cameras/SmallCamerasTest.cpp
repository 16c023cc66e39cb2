/*
 * Tests the small camera helpers one at a time in a bare engine with a single tagged main camera.
 * Each test places objects, adds the component under test, links its target where it has one, and
 * runs frames so the component can set its transform. Expected positions are worked out from the
 * target's position and rotation, so most checks are distances or angles with a small tolerance.
 */
#include "cameras/BillboardLaub.h"
#include "cameras/CameraFollower.h"
#include "cameras/LookAtCamera.h"
#include "cameras/MiniMapCamera.h"
#include "cameras/MouseOrbit2.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// An engine with a main camera at the origin looking along +z.
class SmallCameras : public ::testing::Test {
protected:
    SmallCameras() {
        GameObject& object = GameObject::Create("MainCamera");
        object.SetTag("MainCamera");
        camera = &object.AddComponent<Camera>();
    }

    void Frames(int count) { engine.RunFrames(count, kFrame); }
    Transform& CameraPose() const { return camera->GetTransform(); }

    // As a member it is constructed before the constructor body runs, which already creates game
    // objects.
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(SmallCameras, TheMinimapCameraStandsAboveItsTargetLookingDown) {
    GameObject& player = GameObject::Create("Player");
    player.GetTransform().SetPosition({4.0f, 1.0f, -7.0f});
    GameObject& mapCamera = GameObject::Create("MiniMap");
    auto& minimap = mapCamera.AddComponent<MiniMapCamera>();
    minimap.target = Ref<Transform>(&player.GetTransform());
    Frames(2);
    // The camera keeps 15 above its target: a target at y = 1 gives 16, and one at y = 0 gives 15.
    EXPECT_LT((mapCamera.GetTransform().Position() - Vector3{4.0f, 16.0f, -7.0f}).Magnitude(), 1e-4f);
    EXPECT_LT((mapCamera.GetTransform().Forward() - Vector3::Down).Magnitude(), 1e-4f);
    player.GetTransform().SetPosition({-2.0f, 0.0f, 3.0f});
    // A single frame has to be enough, so the minimap follows without smoothing.
    Frames(1);
    EXPECT_LT((mapCamera.GetTransform().Position() - Vector3{-2.0f, 15.0f, 3.0f}).Magnitude(), 1e-4f);
}

TEST_F(SmallCameras, ABillboardFacesTheCameraUprightAndHidesBehindIt) {
    GameObject& sign = GameObject::Create("Sign");
    auto& look = sign.AddComponent<MeshRenderer>();
    sign.AddComponent<BillboardLaub>();
    CameraPose().SetPosition({0.0f, 5.0f, 0.0f});
    CameraPose().SetRotation(Quaternion::Euler(20.0f, 0.0f, 0.0f));
    sign.GetTransform().SetPosition({3.0f, 1.0f, 10.0f});
    Frames(1);
    EXPECT_TRUE(look.Component::Enabled());
    const Vector3 facing = sign.GetTransform().Forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f) << "it stays upright, whatever the camera's height";
    // The camera's position is taken at the sign's own height of 1. That removes the vertical part
    // of the direction, as an upright sign cannot tilt towards a camera at height 5.
    const Vector3 toCamera = Vector3{0.0f, 1.0f, 0.0f} - Vector3{3.0f, 1.0f, 10.0f};
    EXPECT_LT(Vector3::Angle(facing, toCamera), 0.1f);
    // The camera looks along positive z, so a sign at z = -10 is behind it and its renderer must
    // be switched off.
    sign.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    Frames(1);
    EXPECT_FALSE(look.Component::Enabled()) << "behind the camera it is not drawn";
}

TEST_F(SmallCameras, LookAtCameraTakesTheCamerasDirectionAndUp) {
    CameraPose().SetRotation(Quaternion::Euler(10.0f, 70.0f, 15.0f));
    GameObject& label = GameObject::Create("Label");
    label.AddComponent<LookAtCamera>();
    Frames(1);
    // The label copies the camera's whole rotation, the roll of 15 degrees included, and does not
    // turn towards the camera's position.
    EXPECT_LT(Quaternion::Angle(label.GetTransform().Rotation(), CameraPose().Rotation()), 0.1f);
}

TEST_F(SmallCameras, TheFollowerGlidesToItsViewpointOrJumpsThere) {
    GameObject& car = GameObject::Create("ShowCar");
    car.GetTransform().SetPositionAndRotation({10.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    GameObject& showcase = GameObject::Create("Showcase");
    auto& follower = showcase.AddComponent<CameraFollower>();
    follower.cameraTarget = Ref<Transform>(&car.GetTransform());
    // The viewpoints are offsets in the target's own space, so they turn along with the car.
    follower.points = {{0.0f, 2.0f, -5.0f}, {3.0f, 1.0f, 0.0f}};
    // Turned 90 degrees, the car's "5 m behind" lies 5 m to the west of it.
    const Vector3 behind{5.0f, 2.0f, 0.0f};
    Frames(1);
    // The showcase starts at the origin, more than 5 away from the viewpoint. After one frame a
    // clear distance must remain, while 120 more frames bring it there.
    const float first = (showcase.GetTransform().Position() - behind).Magnitude();
    EXPECT_GT(first, 0.5f) << "one frame glides part of the way";
    Frames(120);
    EXPECT_LT((showcase.GetTransform().Position() - behind).Magnitude(), 1e-2f);
    EXPECT_LT(Quaternion::Angle(showcase.GetTransform().Rotation(), car.GetTransform().Rotation()), 0.5f);
    // An index past the list takes its last viewpoint; without smoothing the camera jumps.
    follower.currentPointIndex = 7;
    follower.smooth = false;
    Frames(1);
    // The last viewpoint is 3 to the car's right and 1 up. With the car turned by 90 degrees its
    // right points along negative z, which gives (10, 1, -3).
    EXPECT_LT((showcase.GetTransform().Position() - Vector3{10.0f, 1.0f, -3.0f}).Magnitude(), 1e-4f);
}

TEST_F(SmallCameras, TheOrbitCameraComesInFrontOfAWallBetweenItAndItsTarget) {
    GameObject& target = GameObject::Create("Target");
    GameObject& orbit = GameObject::Create("Orbit");
    auto& mouse = orbit.AddComponent<MouseOrbit2>();
    mouse.target = Ref<Transform>(&target.GetTransform());
    Frames(2);
    // With nothing in the way the camera sits at its full distance of 5 behind the target, which
    // is at the origin.
    EXPECT_LT((orbit.GetTransform().Position() - Vector3{0.0f, 0.0f, -5.0f}).Magnitude(), 1e-3f);
    GameObject& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    wall.AddComponent<BoxCollider>().SetSize({4.0f, 4.0f, 0.2f});
    Frames(2);
    const float away = (orbit.GetTransform().Position() - target.GetTransform().Position()).Magnitude();
    // The wall is centred 3 away and 0.2 thick, so the face towards the target is at 2.9. The
    // camera has to stop there.
    EXPECT_NEAR(away, 2.9f, 0.05f) << "in front of the wall";
    EXPECT_FLOAT_EQ(mouse.distance, 5.0f) << "the chosen distance stays for when the wall is gone";
}

} // namespace
} // namespace ruckus

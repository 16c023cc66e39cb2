#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus::test {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A 200 x 100 screen and a 90 degree camera: at depth d the view is 4d wide and 2d high.
class CameraTest : public testing::Test {
protected:
    CameraTest() {
        Log::SetPrintLevel(LogType::Error);
        Screen::SetSize(200, 100);
        camera.fieldOfView = 90.0f;
        camera.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    }

    Engine engine;
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(CameraTest, WorldPointsLandOnTheScreenFromTheBottomLeft) {
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, {100.0f, 50.0f, 10.0f}},    // straight ahead: the centre
        {{10.0f, 1.0f, 0.0f}, {150.0f, 50.0f, 10.0f}},   // +X is to the right
        {{0.0f, 6.0f, 0.0f}, {100.0f, 75.0f, 10.0f}},    // up is up: y grows from the bottom
        {{-20.0f, -9.0f, 0.0f}, {0.0f, 0.0f, 10.0f}},    // the bottom-left corner
        {{0.0f, 1.0f, -20.0f}, {100.0f, 50.0f, -10.0f}}, // behind: negative depth
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
    ExpectNear(camera.WorldToViewportPoint({10.0f, 6.0f, 0.0f}), {0.75f, 0.75f, 10.0f});
}

TEST_F(CameraTest, TurnedCameraSeesAlongItsForward) {
    // Yaw 90 looks along +X; its right is then -Z in the left-handed frame.
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(camera.WorldToScreenPoint({10.0f, 1.0f, -10.0f}), {100.0f, 50.0f, 10.0f});
    ExpectNear(camera.WorldToScreenPoint({10.0f, 1.0f, -15.0f}), {125.0f, 50.0f, 10.0f});
    // Positive pitch looks down: a point below the horizon comes to the centre.
    camera.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    ExpectNear(camera.WorldToScreenPoint({0.0f, -9.0f, 0.0f}), {100.0f, 50.0f, std::sqrt(200.0f)});
}

TEST_F(CameraTest, ScreenRaysGoThroughTheWorldPointsSeenThere) {
    const Ray ray = camera.ScreenPointToRay({150.0f, 75.0f});
    ExpectNear(ray.origin, {0.3f, 1.15f, -9.7f}); // on the near plane
    ExpectNear(ray.direction, Vector3{1.0f, 0.5f, 1.0f}.Normalized());
    ExpectNear(camera.ViewportPointToRay({0.5f, 0.5f}).direction, Vector3::Forward);

    camera.GetTransform().SetEulerAngles({20.0f, 130.0f, 5.0f});
    for (const Vector3 world :
         {Vector3{3.0f, -2.0f, -12.0f}, Vector3{-4.0f, 0.5f, -14.0f}, Vector3{1.0f, 1.0f, -30.0f}}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        if (screen.z <= 0.0f) {
            continue;
        }
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        const Ray through = camera.ScreenPointToRay({screen.x, screen.y});
        const Vector3 toWorld = (world - through.origin).Normalized();
        ExpectNear(toWorld, through.direction);
    }
}

TEST_F(CameraTest, TheMainCameraIsTaggedOrElseTheFirst) {
    EXPECT_EQ(Camera::Main(), &camera);
    GameObject& other = GameObject::Create("Other");
    other.SetTag("MainCamera");
    Camera& tagged = other.AddComponent<Camera>();
    tagged.depth = -1;
    EXPECT_EQ(Camera::Main(), &tagged);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&tagged, &camera}));
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ContentValuesAreKeptUsable) {
    camera.fieldOfView = 0.0f;
    camera.nearClipPlane = -1.0f;
    camera.farClipPlane = 0.0f;
    camera.OnValidate();
    EXPECT_GE(camera.fieldOfView, 1.0f);
    EXPECT_GT(camera.nearClipPlane, 0.0f);
    EXPECT_GT(camera.farClipPlane, camera.nearClipPlane);
}

} // namespace
} // namespace ruckus::test

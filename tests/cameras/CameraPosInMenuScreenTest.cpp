/*
 * Steps a swaying menu camera through a minute of frames and checks that it stays within its
 * bounds around the start position.
 */
#include "cameras/CameraPosInMenuScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

TEST(CameraPosInMenuScreenTest, TheCameraSwaysAroundItsStartPosition) {
    Engine engine;
    GameObject& camera = GameObject::Create("MenuCamera");
    // Set before the component is added, so this is the position the sway starts from.
    camera.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& sway = camera.AddComponent<CameraPosInMenuScreen>();
    float farthest = 0.0f;
    // 1200 frames of 0.05 s make 60 s.
    for (int frame = 0; frame < 1200; ++frame) {
        engine.Step(0.05f);
        const Vector3 offset = camera.GetTransform().LocalPosition() - Vector3{1.0f, 2.0f, 3.0f};
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::abs(offset.x), sway.amount * 0.6f + 1e-6f);
        EXPECT_LE(std::abs(offset.y), sway.amount + 1e-6f);
        farthest = std::max(farthest, std::abs(offset.y));
    }
    EXPECT_GT(farthest, sway.amount * 0.99f) << "a minute of sway reaches its full height";
    // At time zero x is already 0.05 * 0.6 = 0.03 off while y is 0.
    const Vector3 atStart = sway.Sway(0.0f);
    EXPECT_FLOAT_EQ(atStart.x, 0.05f * 0.6f);
    EXPECT_FLOAT_EQ(atStart.y, 0.0f);
}

} // namespace
} // namespace ruckus

/*
 * Runs a pickup with FlyEffect for a fixed number of frames and compares its height, its unchanged
 * horizontal position and its yaw with closed formulas.
 */
#include "character/FlyEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

TEST(FlyEffectTest, BobsAboutItsStartHeightAndTurnsAboutWorldUp) {
    Engine engine({.name = "fly"});
    GameObject& pickup = GameObject::Create("Ammo");
    pickup.GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
    pickup.AddComponent<FlyEffect>();
    engine.RunFrames(30, 0.05f);

    const Vector3 position = pickup.GetTransform().Position();
    EXPECT_NEAR(position.y, 1.0f + std::sin(Time::GameTime() * 2.0f) * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    EXPECT_FLOAT_EQ(position.z, 2.0f);
    // Thirty frames of 0.05 s make 1.5 s, which at 20 degrees a second is a yaw of 30 degrees.
    EXPECT_NEAR(pickup.GetTransform().EulerAngles().y, 30 * 0.05f * 20.0f, 1e-2f);
    EXPECT_NEAR(pickup.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
}

} // namespace
} // namespace ruckus

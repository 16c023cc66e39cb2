/*
 * Checks length, interpolation and damping of 2D vectors, with the damping run frame by frame as a
 * game loop would, its velocity carried between calls.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(Vector2Test, BasicsLerpAndClampMagnitude) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2::Zero.Normalized(), Vector2::Zero);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.5f), Vector2(2, 4));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, -1.0f), Vector2(0, 0));
    // The length of 50 is cut to 10, so both parts scale by 0.2.
    const Vector2 clamped = Vector2::ClampMagnitude({30, 40}, 10);
    EXPECT_NEAR(clamped.x, 6.0f, 1e-5f);
    EXPECT_NEAR(clamped.y, 8.0f, 1e-5f);
}

TEST(Vector2Test, SmoothDampReachesTheTargetAndStopsThere) {
    Vector2 value{0, 0};
    Vector2 velocity{0, 0};
    for (int i = 0; i < 300; ++i) {
        value = Vector2::SmoothDamp(value, {5, -5}, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // One axis rises and the other falls, so overshooting is caught from both sides.
        EXPECT_LE(value.x, 5.0f);
        EXPECT_GE(value.y, -5.0f);
    }
    EXPECT_NEAR(value.x, 5.0f, 1e-3f);
    EXPECT_NEAR(value.y, -5.0f, 1e-3f);
    // A zero frame time changes nothing.
    EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {5, 5}, velocity, 0.2f, Mathf::Infinity, 0.0f), Vector2(1, 1));
}

} // namespace
} // namespace ruckus

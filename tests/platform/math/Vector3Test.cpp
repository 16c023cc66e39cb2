/*
 * Covers the 3D vector operations on which rotations and movement rest: products, normalising,
 * interpolation, projection and damping. Exact comparison is used where the results come out
 * exactly in float, and ExpectNear where roots or trigonometry bring in rounding.
 */
#include "platform/math/Vector3.h"

#include "NearVector.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using testing::ExpectNear;

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    // Up x Forward is Right: the basis a look rotation builds.
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    EXPECT_EQ(Vector3::Cross(Vector3::Forward, Vector3::Right), Vector3::Up);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3Test, NormalizedIsZeroSafe) {
    EXPECT_EQ(Vector3::Zero.Normalized(), Vector3::Zero);
    // The length is not zero, but it is too short to give a dependable direction, so it counts as
    // zero.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero);
    ExpectNear(Vector3{3, 0, 4}.Normalized(), {0.6f, 0, 0.8f});
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector3Test, LerpClampsAndMoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, {10, 0, 0}, 0.25f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, {10, 0, 0}, 3.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero, {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero, {10, 0, 0}, 40), Vector3(10, 0, 0));
}

TEST(Vector3Test, SlerpTurnsAlongTheArcAndInterpolatesLength) {
    // The lengths 1 and 3 meet at 2, while the direction stands at 45 degrees between the two.
    ExpectNear(Vector3::Slerp(Vector3::Forward, Vector3::Right * 3.0f, 0.5f),
               Vector3{0.70710678f, 0, 0.70710678f} * 2.0f);
    // Opposite vectors do not say through which side to turn, so the test only asks for a result
    // that has a direction. Multiplying by One puts the scalar into the vector form ExpectNear
    // takes.
    ExpectNear(Vector3::Slerp(Vector3::Forward, Vector3::Back, 0.5f).Normalized().SqrMagnitude() *
                   Vector3::One,
               Vector3::One);
    ExpectNear(Vector3::Slerp(Vector3::Forward, Vector3::Right, 7.0f), Vector3::Right);
}

TEST(Vector3Test, ProjectAndClampMagnitude) {
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    // Projecting onto a zero vector would divide by its squared length of 0.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero), Vector3::Zero);
    ExpectNear(Vector3::ClampMagnitude({6, 0, 8}, 5), {3, 0, 4});
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 5), Vector3(1, 0, 0));
}

TEST(Vector3Test, SmoothDampApproachesWithoutOvershooting) {
    Vector3 position = Vector3::Zero;
    Vector3 velocity = Vector3::Zero;
    const Vector3 target{10, 0, 0};
    float previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_LE(position.x, target.x);
        // Besides not passing the target, the position must not move backwards in any step.
        EXPECT_GE(position.x, previous);
        previous = position.x;
    }
    EXPECT_NEAR(position.x, 10.0f, 1e-2f);
    // Max speed caps the approach: 1 unit/s for 1 s covers about a unit.
    Vector3 slow = Vector3::Zero;
    Vector3 slowVelocity = Vector3::Zero;
    for (int i = 0; i < 50; ++i) {
        slow = Vector3::SmoothDamp(slow, target, slowVelocity, 0.1f, 1.0f, 0.02f);
    }
    // The lower bound leaves room for the time spent getting up to speed.
    EXPECT_LT(slow.x, 1.1f);
    EXPECT_GT(slow.x, 0.8f);
}

} // namespace
} // namespace ruckus

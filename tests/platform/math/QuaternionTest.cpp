/*
 * Fixes the rotation conventions: which way positive angles turn, the order in which the axes
 * combine, and how angles read back. Most tests turn a known vector and compare where it lands,
 * which does not depend on the sign of the quaternion. Where two rotations are compared directly,
 * ExpectSameRotation accepts either sign. The remaining cases cover inputs without a unique
 * answer, such as zero axes, opposite directions and looking along up.
 */
#include "platform/math/Quaternion.h"

#include "NearVector.h"

#include "NearVector.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

constexpr float kTolerance = 1e-4f;

using testing::ExpectNear;

/// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and it is -1 for q against -q. The margin of 1e-5 lets through about half a degree.
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 1.0f - 1e-5f);
}

struct TurnCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EulerTurns, TurnVectorsAsTheWorldConventionSays) {
    const TurnCase& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

// To trace the combined case: pitch 30 takes forward to (0, -0.5, 0.866), then yaw 90 carries the
// z part over to x and leaves y alone, giving (0.866, -0.5, 0).
INSTANTIATE_TEST_SUITE_P(QuaternionTest, EulerTurns,
                         ::testing::Values(
                             // Yaw 90 turns forward into right, and right into back.
                             TurnCase{{0, 90, 0}, Vector3::Forward, Vector3::Right},
                             TurnCase{{0, 90, 0}, Vector3::Right, Vector3::Back},
                             // Positive pitch looks down.
                             TurnCase{{30, 0, 0}, Vector3::Forward, {0, -0.5f, 0.8660254f}},
                             TurnCase{{-90, 0, 0}, Vector3::Forward, Vector3::Up},
                             // Positive roll raises the right side.
                             TurnCase{{0, 0, 30}, Vector3::Right, {0.8660254f, 0.5f, 0}},
                             // Roll first, then pitch, then yaw: yaw 90 after pitch 30.
                             TurnCase{{30, 90, 0}, Vector3::Forward, {0.8660254f, -0.5f, 0}},
                             // Roll 90 then yaw 90: right goes up by the roll, and yaw keeps it up.
                             TurnCase{{0, 90, 90}, Vector3::Right, Vector3::Up}));

struct EulerCase {
    Vector3 set;
    Vector3 readBack;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    const EulerCase& c = GetParam();
    // The angles are compared as plain numbers in degrees, so a reading just under 360 would not
    // match an expected 0.
    ExpectNear(Quaternion::Euler(c.set).EulerAngles(), c.readBack, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    QuaternionTest, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-30, 45, 0}, {330, 45, 0}},
                      EulerCase{{75, 300, 350}, {75, 300, 350}}, EulerCase{{0, 720 + 15, 0}, {0, 15, 0}},
                      // Straight down: roll folds into yaw.
                      EulerCase{{90, 40, 0}, {90, 40, 0}}, EulerCase{{-90, 40, 0}, {270, 40, 0}}));

// Compares rotations, not angles, because several triples can describe one rotation: {123, 45, 67}
// is the same turn as {57, 225, 247}.
TEST(QuaternionTest, EulerAnglesReproduceTheRotationEvenAtGimbalLock) {
    for (const Vector3 euler : {Vector3{90, 30, 20}, Vector3{-90, 10, 70}, Vector3{123, 45, 67}}) {
        const Quaternion q = Quaternion::Euler(euler);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKeptUp) {
    const Vector3 forward = Vector3{1, 0, 1}.Normalized();
    const Quaternion q = Quaternion::LookRotation(forward);
    ExpectNear(q * Vector3::Forward, forward);
    // This holds only because the forward direction is level; a tilted one would tilt the up axis
    // with it.
    ExpectNear(q * Vector3::Up, Vector3::Up);
    ExpectNear(q.EulerAngles(), {0, 45, 0});
}

TEST(QuaternionTest, LookRotationAlongUpIsStillAValidRotation) {
    for (const Vector3 forward : {Vector3::Up, Vector3::Down, Vector3{0, 5, 0}}) {
        // With forward parallel to up, their cross product is zero and gives no side axis. The
        // expected fallback keeps right where it was.
        const Quaternion q = Quaternion::LookRotation(forward, Vector3::Up);
        EXPECT_TRUE(q.IsFinite());
        ExpectNear(q * Vector3::Forward, forward.Normalized());
        ExpectNear(q * Vector3::Right, Vector3::Right);
    }
    // A zero vector has no direction to face, so the result is exactly the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
}

// The opposite pairs, up to down and right to left, have a zero cross product and endless possible
// half-turn axes. So only the place where the vector lands is checked, not the axis chosen.
TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoAnother) {
    const std::pair<Vector3, Vector3> cases[] = {{Vector3::Up, Vector3::Right},
                                                 {Vector3::Forward, {1, 1, 1}},
                                                 {Vector3::Up, Vector3::Down},
                                                 {Vector3::Right, Vector3::Left}};
    for (const auto& [from, to] : cases) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from, to.Normalized());
    }
}

TEST(QuaternionTest, AngleAxisAndAngle) {
    const Quaternion q = Quaternion::AngleAxis(90, Vector3::Up);
    ExpectNear(q * Vector3::Forward, Vector3::Right);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, q), 90.0f, kTolerance);
    EXPECT_NEAR(Quaternion::Angle(q, q), 0.0f, kTolerance);
    // A zero axis cannot be normalised, and the angle of 45 is then ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero), Quaternion::Identity);
}

TEST(QuaternionTest, SlerpIsClampedAndLerpIsNormalised) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Without clamping, t = 2 would turn on to 180 degrees, and t = -1 would turn back to -90.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    const Quaternion half = Quaternion::Lerp(a, b, 0.5f);
    // A plain blend half way between these two has a length of cos 22.5, about 0.92, so a length
    // of 1 shows that the result was normalised.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-5f);
    ExpectSameRotation(half, Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, InterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 350, 0);
    const Quaternion b = Quaternion::Euler(0, 10, 0);
    // The short way from 350 to 10 is 20 degrees through 0; the long way would have its middle at
    // 180.
    ExpectNear(Quaternion::Slerp(a, b, 0.5f).EulerAngles(), {0, 0, 0}, 1e-2f);
    ExpectNear(Quaternion::Lerp(a, b, 0.5f).EulerAngles(), {0, 0, 0}, 1e-2f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 10);
    EXPECT_NEAR(Quaternion::Angle(from, step), 10.0f, 1e-2f);
    // A step larger than the remaining 90 degrees ends on the target, not beyond it.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 600), to);
}

TEST(QuaternionTest, InverseUndoesARotationAndProductsApplyRightFirst) {
    const Quaternion q = Quaternion::Euler(20, 70, -10);
    const Vector3 v{1, 2, 3};
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(30, 0, 0);
    // The right factor acts first, so this is pitch and then yaw, the same order Euler uses.
    ExpectSameRotation(yaw * pitch, Quaternion::Euler(30, 90, 0));
}

} // namespace
} // namespace ruckus

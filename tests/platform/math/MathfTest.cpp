/*
 * Checks the scalar helpers: angles, wrapping, clamping, interpolation, conversion to int, damping
 * and approximate comparison. Most cases sit at the edges, such as a wrap past 360, an empty range
 * or a value too large for int. The int conversions run as one parameterised test, so each row of
 * the table states the four results for one input.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace ruckus {
namespace {

TEST(MathfTest, AnglesTakeTheShorterArc) {
    EXPECT_NEAR(Mathf::DeltaAngle(359.99f, 0.01f), 0.02f, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.01f, 359.99f), -0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 190), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720, 90), 90.0f);
    // The result is not wrapped: the shorter arc from 350 to 10 is +20, so half way is 360. A t of
    // 4 clamps to 1 and gives 370, not 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 4.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 370.0f);
}

TEST(MathfTest, RepeatWrapsIntoAHalfOpenRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-90, 360), 270.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(360, 360), 0.0f);
    // In float, -1e-9 + 360 rounds to exactly 360, so adding the length alone would return the
    // excluded upper end.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(1.25f, 1), 0.25f);
}

TEST(MathfTest, LerpClampsAndClampsWork) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 30), -10.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // Equal ends leave a range of zero to divide by; the expected answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
}

struct ToIntCase {
    float value;
    int ceil;
    int floor;
    int round;
    int trunc;
};

class FloatToInt : public ::testing::TestWithParam<ToIntCase> {};

TEST_P(FloatToInt, ConvertsSaturatingWithNaNAsZero) {
    const ToIntCase& c = GetParam();
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
    EXPECT_EQ(Mathf::TruncToInt(c.value), c.trunc);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Rounding sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values
// beyond int pin to its limits, since a plain cast of them is undefined in C++.
INSTANTIATE_TEST_SUITE_P(MathfTest, FloatToInt,
                         ::testing::Values(ToIntCase{1.2f, 2, 1, 1, 1}, ToIntCase{-1.2f, -1, -2, -1, -1},
                                           ToIntCase{2.5f, 3, 2, 2, 2}, ToIntCase{3.5f, 4, 3, 4, 3},
                                           ToIntCase{-2.5f, -2, -3, -2, -2},
                                           ToIntCase{1e20f, kMax, kMax, kMax, kMax},
                                           ToIntCase{-1e20f, kMin, kMin, kMin, kMin},
                                           ToIntCase{kInf, kMax, kMax, kMax, kMax},
                                           ToIntCase{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0}));

TEST(MathfTest, SmoothDampNeverPassesTheTarget) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 100; ++i) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.1f, Mathf::Infinity, 0.05f);
        // Checked on each step, because an overshoot that swings back would not show in the final
        // value.
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    // Coming from above works the same way.
    value = 5.0f;
    // SmoothDamp carries its speed from call to call in this variable, so a new approach has to
    // start from zero.
    velocity = 0.0f;
    for (int i = 0; i < 100; ++i) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.1f, Mathf::Infinity, 0.05f);
        EXPECT_GE(value, 1.0f);
    }
}

TEST(MathfTest, ApproximatelyAllowsFloatRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // Floats near one million are 0.0625 apart, so these two are direct neighbours.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.06f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

} // namespace
} // namespace ruckus

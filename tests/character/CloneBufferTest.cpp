/*
 * Feeds timed samples of a moving character into a CloneBuffer and checks the pose it returns for
 * a given clock. The pose belongs to a moment slightly before the clock, and the cases fit a delay
 * of 0.2. Between two samples the values are interpolated, past the newest they stay on it, and no
 * pose means the clone is left as it is. Further tests cover the capacity, the clone's own pitch
 * and roll, and samples that are not finite.
 */
#include "character/CloneBuffer.h"

#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// A sample at clock `time`, standing at x = `x`, turned to `yaw` with the spine at `spine`.
struct Sample {
    double time;
    float x;
    float yaw;
    float spine;
};

struct Expected {
    float x;
    float yaw;
    float spine;
};

struct InterpolationCase {
    std::string name;
    std::vector<Sample> samples;
    // The current time handed to PoseAt, not the time shown: a clock of 10.25 asks for the pose at
    // 10.05.
    double clock;
    /// None: the clone keeps its current pose.
    std::optional<Expected> pose;
};

CloneBuffer BufferOf(const std::vector<Sample>& samples) {
    CloneBuffer buffer;
    for (const Sample& sample : samples) {
        // The record takes the spine before the yaw, the reverse of Sample, so the two must not be
        // swapped here. Samples are added in the order listed, and each must be accepted, even one
        // that repeats the previous time.
        EXPECT_TRUE(buffer.Add({{sample.x, 0.0f, 0.0f}, sample.time, sample.spine, sample.yaw}));
    }
    return buffer;
}

/// Angles compared the short way, so 360 and 0 agree.
void ExpectAngle(float actual, float expected) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, 0.01f) << actual << " against " << expected;
}

class CloneInterpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(CloneInterpolation, PlacesTheClone) {
    const InterpolationCase& c = GetParam();
    const std::optional<CloneBuffer::Pose> pose = BufferOf(c.samples).PoseAt(c.clock, Vector3::Zero);
    // Fatal, since the lines below read both optionals and need them to agree on whether there is
    // a pose.
    ASSERT_EQ(pose.has_value(), c.pose.has_value());
    if (!pose) {
        return;
    }
    EXPECT_NEAR(pose->position.x, c.pose->x, 1e-4f);
    ExpectAngle(pose->rotation.EulerAngles().y, c.pose->yaw);
    ExpectAngle(pose->spineAngle, c.pose->spine);
}

// Halfway case: 10.35 - 0.2 = 10.15 lies midway between 10.1 and 10.2, so x = (1 + 3) / 2 = 2.
// Turning back: 10.075 is three quarters of the way from 20 to 340, a turn of -40, so the yaw is
// 20 - 30 = -10, which is 350. A single sample is used even when it is newer than the moment
// shown, while two samples that are both newer give no pose.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloneInterpolation,
    ::testing::Values(
        InterpolationCase{"NoSampleKeepsThePose", {}, 10.0, std::nullopt},
        InterpolationCase{
            "OneSampleStandsOnIt", {{10.0, 3.0f, 40.0f, 20.0f}}, 10.0, Expected{3.0f, 40.0f, 20.0f}},
        InterpolationCase{"HalfwayBetweenTheBracketingSamples",
                          {{10.0, 0.0f, 0.0f, 0.0f}, {10.1, 1.0f, 10.0f, 4.0f}, {10.2, 3.0f, 30.0f, 8.0f}},
                          10.35,
                          Expected{2.0f, 20.0f, 6.0f}},
        InterpolationCase{"AQuarterOfTheWay",
                          {{10.0, 0.0f, 0.0f, 0.0f}, {10.2, 4.0f, 40.0f, 20.0f}},
                          10.25,
                          Expected{1.0f, 10.0f, 5.0f}},
        InterpolationCase{"StandsOnTheNewestWhenSamplesStop",
                          {{10.0, 0.0f, 0.0f, 0.0f}, {10.1, 5.0f, 90.0f, 30.0f}},
                          10.5,
                          Expected{5.0f, 90.0f, 30.0f}},
        InterpolationCase{"KeepsThePoseWhileEverySampleIsNewer",
                          {{10.0, 0.0f, 0.0f, 0.0f}, {10.1, 5.0f, 90.0f, 30.0f}},
                          10.15,
                          std::nullopt},
        InterpolationCase{"YawTurnsTheShortWayThroughZero",
                          {{10.0, 0.0f, 350.0f, 0.0f}, {10.1, 0.0f, 10.0f, 0.0f}},
                          10.25,
                          Expected{0.0f, 0.0f, 0.0f}},
        InterpolationCase{"YawTurnsTheShortWayBack",
                          {{10.0, 0.0f, 20.0f, 0.0f}, {10.1, 0.0f, 340.0f, 0.0f}},
                          10.275,
                          Expected{0.0f, 350.0f, 0.0f}},
        InterpolationCase{"SpineTurnsTheShortWayThroughZero",
                          {{10.0, 0.0f, 0.0f, 355.0f}, {10.1, 0.0f, 0.0f, 5.0f}},
                          10.25,
                          Expected{0.0f, 0.0f, 0.0f}},
        InterpolationCase{"SamplesOfOneFrameShareATimeWithoutDividingByZero",
                          {{10.0, 0.0f, 0.0f, 0.0f}, {10.1, 2.0f, 0.0f, 0.0f}, {10.1, 4.0f, 0.0f, 0.0f}},
                          10.35,
                          Expected{4.0f, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) { return info.param.name; });

TEST(CloneBuffer, AFifthSampleDropsTheOldest) {
    const CloneBuffer buffer = BufferOf({{10.0, 0.0f, 0.0f, 0.0f},
                                         {10.1, 1.0f, 0.0f, 0.0f},
                                         {10.2, 2.0f, 0.0f, 0.0f},
                                         {10.3, 3.0f, 0.0f, 0.0f},
                                         {10.4, 4.0f, 0.0f, 0.0f}});
    // Four records are kept, so the fifth pushes out the one from 10.0 and 10.1 becomes the
    // oldest.
    ASSERT_EQ(buffer.Records().Count(), 4u);
    EXPECT_EQ(buffer.Records().Oldest().time, 10.1);
    EXPECT_EQ(buffer.Records().Newest().time, 10.4);
    // T = 10.05 lies before every kept sample now: the clone waits instead of reaching back.
    EXPECT_FALSE(buffer.PoseAt(10.25, Vector3::Zero).has_value());
}

TEST(CloneBuffer, KeepsItsOwnPitchAndRoll) {
    const std::optional<CloneBuffer::Pose> pose =
        BufferOf({{10.0, 0.0f, 30.0f, 0.0f}, {10.1, 0.0f, 50.0f, 0.0f}}).PoseAt(10.25, {10.0f, 0.0f, 5.0f});
    ASSERT_TRUE(pose);
    const Vector3 euler = pose->rotation.EulerAngles();
    ExpectAngle(euler.x, 10.0f);
    ExpectAngle(euler.y, 40.0f);
    ExpectAngle(euler.z, 5.0f);
}

TEST(CloneBuffer, DropsSamplesThatAreNotFinite) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    CloneBuffer buffer;
    // Each record has one bad field: position x, position z, spine, then yaw. The others are
    // valid, so a check that skipped one of these fields would let its record in.
    for (const CloneBuffer::BufferRecord& bad :
         {CloneBuffer::BufferRecord{{nan, 0.0f, 0.0f}, 10.0, 0.0f, 0.0f},
          CloneBuffer::BufferRecord{{0.0f, 0.0f, inf}, 10.0, 0.0f, 0.0f},
          CloneBuffer::BufferRecord{{}, 10.0, nan, 0.0f}, CloneBuffer::BufferRecord{{}, 10.0, 0.0f, -inf}}) {
        EXPECT_FALSE(buffer.Add(bad));
    }
    // Add must refuse without storing, since a NaN kept in the buffer would spread into each pose
    // interpolated from it.
    EXPECT_TRUE(buffer.Records().Empty());
}

} // namespace
} // namespace ruckus

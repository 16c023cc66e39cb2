/*
 * Feeds timed placements to SmoothMove and checks where it puts the object for a given clock. The
 * expected values show playback 0.2 s behind the clock, blending between samples and holding at
 * either end of the record.
 */
#include "character/SmoothMove.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace ruckus {
namespace {

class SmoothMoveTest : public ::testing::Test {
protected:
    SmoothMoveTest() { Log::SetPrintLevel(LogType::Error); }

    /// Samples along x, one per entry of times, each x = its index, turning 20 degrees a sample.
    void Feed(std::initializer_list<double> times) {
        float x = 0.0f;
        for (const double time : times) {
            move.AddStreamPack({x, 0.0f, 0.0f}, Quaternion::Euler(0.0f, x * 20.0f, 0.0f), time);
            x += 1.0f;
        }
    }

    // Dereferences the result unchecked, so at least one sample must have been fed.
    float XAt(double clock) const { return move.PlacementAt(clock)->pos.x; }

    Engine engine{{.name = "smooth"}};
    SmoothMove& move = GameObject::Create("car").AddComponent<SmoothMove>();
};

TEST_F(SmoothMoveTest, InterpolatesBetweenTheBracketingSamples) {
    Feed({10.0, 10.1, 10.2});
    // 10.35 less 0.2 is 10.15, halfway between samples 1 and 2: x is 1.5 and the yaw 1.5 * 20 = 30
    // degrees.
    EXPECT_NEAR(XAt(10.35), 1.5f, 1e-4f);
    EXPECT_NEAR(move.PlacementAt(10.35)->rot.EulerAngles().y, 30.0f, 0.01f);
}

TEST_F(SmoothMoveTest, StandsOnTheNewestWhenSamplesStop) {
    Feed({10.0, 10.1});
    // The delayed time 10.3 is past the last sample, and x stays at 1 instead of being
    // extrapolated.
    EXPECT_NEAR(XAt(10.5), 1.0f, 1e-4f);
}

TEST_F(SmoothMoveTest, JumpsToTheOldestWhileEverySampleIsNewer) {
    Feed({10.0, 10.1});
    // The delayed time 9.95 comes before the first sample.
    EXPECT_NEAR(XAt(10.15), 0.0f, 1e-4f);
}

TEST_F(SmoothMoveTest, KeepsFourSamplesAndTheFirstEver) {
    EXPECT_FALSE(move.PlacementAt(10.0).has_value());
    Feed({10.0, 10.1, 10.2, 10.3, 10.4});
    // The fifth sample pushes out the one at 10.0, which remains available only as first.
    ASSERT_EQ(move.Records().Count(), 4u);
    EXPECT_EQ(move.Records().Oldest().time, 10.1);
    ASSERT_TRUE(move.first);
    EXPECT_EQ(move.first->time, 10.0);
}

TEST_F(SmoothMoveTest, DropsSamplesThatAreNoPlacement) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    move.AddStreamPack({nan, 0.0f, 0.0f}, Quaternion::Identity, 10.0);
    move.AddStreamPack(Vector3::Zero, {0.0f, 0.0f, 0.0f, 0.0f}, 10.0);
    move.AddStreamPack(Vector3::Zero, {0.0f, nan, 0.0f, 1.0f}, 10.0);
    EXPECT_TRUE(move.Records().Empty());
    // A quaternion of the wrong length is still a rotation, so it is kept and normalised: w goes
    // from 2 to 1.
    move.AddStreamPack(Vector3::Zero, {0.0f, 0.0f, 0.0f, 2.0f}, 10.0);
    ASSERT_EQ(move.Records().Count(), 1u);
    EXPECT_FLOAT_EQ(move.Records().Newest().rot.w, 1.0f);
}

} // namespace
} // namespace ruckus

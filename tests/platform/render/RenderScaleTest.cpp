#include "platform/render/RenderScale.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

/// Feeds frames of one busy time for this many seconds; how often the scale changed.
int Feed(RenderScale& scale, float frameSeconds, float seconds) {
    int changes = 0;
    for (float t = 0.0f; t < seconds; t += frameSeconds) {
        changes += scale.FrameDrawn(frameSeconds) ? 1 : 0;
    }
    return changes;
}

class RenderScaleTest : public testing::Test {
protected:
    void SetUp() override { Log::SetPrintLevel(LogType::Error); }
};

TEST_F(RenderScaleTest, AFixedScaleStaysWithinItsRangeAndNeverMoves) {
    for (const auto& [asked, kept] : {std::pair{0.2f, 0.5f}, {0.75f, 0.75f}, {3.0f, 1.0f}}) {
        RenderScale scale = RenderScale::Fixed(asked);
        EXPECT_FLOAT_EQ(scale.Value(), kept) << asked;
        EXPECT_EQ(Feed(scale, 0.1f, 20.0f), 0) << asked;
    }
    EXPECT_FLOAT_EQ(RenderScale().Value(), 1.0f);
    EXPECT_EQ(RenderScale::Fixed(0.5f).Scaled(1280), 640);
    EXPECT_EQ(RenderScale::Fixed(0.5f).Scaled(1), 1);
}

TEST_F(RenderScaleTest, SlowFramesLowerTheScaleAStepAtATimeDownToHalf) {
    RenderScale scale = RenderScale::Automatic("test");
    EXPECT_FLOAT_EQ(scale.Value(), RenderScale::kAutomaticStart);
    // 20 frames a second: not before a few seconds have been measured.
    EXPECT_EQ(Feed(scale, 0.05f, RenderScale::kSecondsBetweenChanges - 0.2f), 0);
    EXPECT_EQ(Feed(scale, 0.05f, 0.5f), 1);
    EXPECT_FLOAT_EQ(scale.Value(), 0.6f);
    Feed(scale, 0.05f, 30.0f);
    EXPECT_FLOAT_EQ(scale.Value(), RenderScale::kSmallest);
}

TEST_F(RenderScaleTest, FastFramesRaiseTheScaleToFullSize) {
    RenderScale scale = RenderScale::Automatic("test");
    EXPECT_EQ(Feed(scale, 0.01f, 3.0f * RenderScale::kSecondsBetweenChanges + 1.0f), 3);
    EXPECT_FLOAT_EQ(scale.Value(), RenderScale::kLargest);
    EXPECT_EQ(Feed(scale, 0.01f, 20.0f), 0);
}

TEST_F(RenderScaleTest, ARateJustAboveTheTargetKeepsTheScaleWithoutFlicker) {
    // 34 frames a second: too near the target to go up a step, above it enough to stay.
    RenderScale scale = RenderScale::Automatic("test");
    EXPECT_EQ(Feed(scale, 1.0f / 34.0f, 60.0f), 0);
    EXPECT_FLOAT_EQ(scale.Value(), RenderScale::kAutomaticStart);
}

TEST_F(RenderScaleTest, AFewHitchesDoNotMoveIt) {
    RenderScale scale = RenderScale::Automatic("test");
    int changes = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        // One frame in ten stalls (a level load, a garbage spike): the median does not see it.
        changes += scale.FrameDrawn(frame % 10 == 0 ? 0.5f : 1.0f / 34.0f) ? 1 : 0;
    }
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace ruckus

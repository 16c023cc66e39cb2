/*
 * Checks how SpatialMix::Of turns the places of a listener and a source into a gain and a
 * left-right pan. One test body runs over a table of rows, and a row's name becomes part of its
 * test's name. GoogleTest therefore needs those names to be unique and made of letters, digits or
 * underscores.
 */
#include "platform/audio/SpatialMix.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace ruckus {
namespace {

// Rows are filled by position, so the order of the fields must match the table. A pan of -1 is
// fully left and 1 fully right.
struct MixRow {
    std::string name;
    Vector3 listenerRight;
    Vector3 source;
    float spatialBlend;
    float minDistance;
    float maxDistance;
    float gain;
    float pan;
};

// The listener stands at the origin; right is its right-hand side.
class SpatialMixTest : public ::testing::TestWithParam<MixRow> {};

TEST_P(SpatialMixTest, FallsOffLinearlyAndPansToTheSide) {
    const MixRow& row = GetParam();
    const SpatialMix mix = SpatialMix::Of(Vector3::Zero, row.listenerRight, row.source, row.spatialBlend,
                                          row.minDistance, row.maxDistance);
    EXPECT_NEAR(mix.gain, row.gain, 1e-4f);
    EXPECT_NEAR(mix.pan, row.pan, 1e-4f);
}

// Stands for a source whose position is not a number; comparisons with it are false, so it needs a
// case of its own.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// In LeftSideFullyLeft the gain is (21 - 11) / (21 - 1) = 0.5. RightFrontHalfWayToTheRight is
// nearer than 10, so it stays full, with pan 3 / 4.243 = 0.7071. HalfBlendKeepsHalfTheSound is out
// of range: only the plain half remains, and the pan is halved too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialMixTest,
    ::testing::Values(
        MixRow{"PlainSoundIgnoresDistanceAndSide", Vector3::Right, {400, 0, 0}, 0, 1, 60, 1, 0},
        MixRow{"FullInsideMinDistance", Vector3::Right, {0, 0, 0.5f}, 1, 1, 60, 1, 0},
        MixRow{"HalfWayBetweenMinAndMax", Vector3::Right, {0, 0, 31}, 1, 1, 61, 0.5f, 0},
        MixRow{"SilentAtMaxDistance", Vector3::Right, {0, 0, 60}, 1, 1, 60, 0, 0},
        MixRow{"SilentBeyondMaxDistance", Vector3::Right, {0, 0, -900}, 1, 1, 60, 0, 0},
        MixRow{"LeftSideFullyLeft", Vector3::Right, {-11, 0, 0}, 1, 1, 21, 0.5f, -1},
        MixRow{"RightFrontHalfWayToTheRight", Vector3::Right, {3, 0, 3}, 1, 10, 60, 1, 0.70711f},
        MixRow{"SideFollowsTheListenersTurn", Vector3::Back, {0, 0, 5}, 1, 10, 60, 1, -1},
        MixRow{"HalfBlendKeepsHalfTheSound", Vector3::Right, {100, 0, 0}, 0.5f, 1, 60, 0.5f, 0.5f},
        MixRow{"BlendAboveOneIsFully3D", Vector3::Right, {0, 0, 100}, 7, 1, 60, 0, 0},
        MixRow{"NegativeBlendIsPlain", Vector3::Right, {100, 0, 0}, -2, 1, 60, 1, 0},
        MixRow{"AtTheListenerOnNoSide", Vector3::Right, {0, 0, 0}, 1, 1, 60, 1, 0},
        MixRow{"MinBeyondMaxIsFullUpToMin", Vector3::Right, {0, 0, 7}, 1, 10, 5, 1, 0},
        MixRow{"UnplacedSourceKeepsOnlyThePlainPart", Vector3::Right, {kNaN, 0, 0}, 0.25f, 1, 60, 0.75f, 0}),
    [](const ::testing::TestParamInfo<MixRow>& info) { return info.param.name; });

} // namespace
} // namespace ruckus

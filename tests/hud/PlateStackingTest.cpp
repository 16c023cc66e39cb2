/*
 * Checks that StackPlates lifts a farther plate that would overlap a nearer one until it rests on
 * top, leaving x and the order of the vector alone.
 */
#include "hud/PlateStacking.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus {
namespace {

constexpr Vector2 kPlate{160.0f, 40.0f};

struct StackCase {
    const char* name;
    std::vector<PlateBox> plates;
    /// Where each plate's bottom ends up, in the order given.
    std::vector<float> bottoms;
};

TEST(PlateStackingTest, FartherPlatesThatWouldCoverANearerOneMoveAboveIt) {
    // Plates are 40 high. In the crowd the nearest stays at 305, the next goes to 305 + 40 = 345
    // and the farthest to 385. In the last case, 340 would clear the first plate but still overlap
    // the one at 345, so the third ends at 345 + 40 = 385.
    const std::vector<StackCase> cases{
        {"apart", {{{100, 300}, kPlate, 5}, {{400, 300}, kPlate, 8}}, {300, 300}},
        {"side by side, touching", {{{100, 300}, kPlate, 5}, {{260, 300}, kPlate, 8}}, {300, 300}},
        {"the farther one lifts", {{{100, 300}, kPlate, 8}, {{150, 310}, kPlate, 5}}, {350, 310}},
        {"three in a crowd stack up nearest first",
         {{{100, 300}, kPlate, 9}, {{110, 305}, kPlate, 3}, {{120, 295}, kPlate, 6}},
         {385, 305, 345}},
        {"a lift clears one plate and lands on the next",
         {{{100, 300}, kPlate, 1}, {{100, 345}, kPlate, 2}, {{100, 310}, kPlate, 3}},
         {300, 345, 385}},
    };
    for (const StackCase& c : cases) {
        // StackPlates changes its argument, so it gets a copy and the original x values stay
        // available for comparison.
        std::vector<PlateBox> plates = c.plates;
        StackPlates(plates);
        ASSERT_EQ(plates.size(), c.bottoms.size()) << c.name;
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_FLOAT_EQ(plates[i].position.y, c.bottoms[i]) << c.name << ", plate " << i;
            EXPECT_FLOAT_EQ(plates[i].position.x, c.plates[i].position.x) << c.name << ", plate " << i;
        }
    }
}

} // namespace
} // namespace ruckus

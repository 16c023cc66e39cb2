/*
 * Checks the measuring of text and the choice of a pixel size that fits a label's rectangle.
 * Strings are parsed into runs, which Measure turns into a width and height in whole pixels and
 * FitRuns tries to shrink into the space given. Expected values are mostly relations between two
 * measurements, so they do not depend on the exact shapes of the letters.
 */
#include "platform/render/FontSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus::test {
namespace {

std::vector<TextRun> Runs(const std::string& text, Color color = Color::White) {
    return RichText::Parse(text, color, true, true);
}

TEST(FontSetTest, LongerAndMoreLinesMeasureWiderAndTaller) {
    FontSet fonts;
    // Without loaded faces the measurements below would mean nothing, so the test stops here.
    ASSERT_TRUE(fonts.Valid());
    const FontSet::Extent short_ = fonts.Measure(Runs("Ammo"), 24, 0);
    const FontSet::Extent russian = fonts.Measure(Runs("Перезарядка"), 24, 0);
    const FontSet::Extent twoLines = fonts.Measure(Runs("Ammo\nAmmo"), 24, 0);
    const FontSet::Extent outlined = fonts.Measure(Runs("Ammo"), 24, 2);
    EXPECT_GT(short_.width, 0);
    EXPECT_GT(russian.width, 2 * short_.width) << "Cyrillic letters are drawn, not skipped";
    // The width is that of the widest line, so repeating a line adds height only.
    EXPECT_EQ(twoLines.width, short_.width);
    EXPECT_GT(twoLines.height, short_.height * 3 / 2);
    // An outline of 2 pixels is added on both sides, hence 4 in each direction.
    EXPECT_EQ(outlined.width, short_.width + 4);
    EXPECT_EQ(outlined.height, short_.height + 4);
}

// Symbols the display face lacks come from the fallback face instead of vanishing.
TEST(FontSetTest, SymbolsOfTheFallbackFaceTakeRoom) {
    FontSet fonts;
    for (const std::string symbol : {"\u2715", "\u25BC", "\u221E"}) {
        // A symbol that was skipped would leave the width equal to that of the letter alone.
        EXPECT_GT(fonts.Measure(Runs("a" + symbol), 24, 0).width, fonts.Measure(Runs("a"), 24, 0).width)
            << symbol;
    }
}

TEST(FontSetTest, ALabelShrinksToItsRectangleButNotBeyondLegibility) {
    FontSet fonts;
    const std::vector<TextRun> runs = Runs("Перезарядка");
    // Measured without an outline. The fits below use black text, which gets none, so both widths
    // are comparable.
    const FontSet::Extent full = fonts.Measure(runs, 30, 0);
    const float height = static_cast<float>(full.height);
    const FontSet::Fit roomy =
        fonts.FitRuns(runs, Color::Black, 30, {static_cast<float>(full.width), height});
    EXPECT_EQ(roomy.pixelSize, 30);
    EXPECT_TRUE(roomy.fits);
    const FontSet::Fit tighter =
        fonts.FitRuns(runs, Color::Black, 30, {static_cast<float>(full.width) * 0.85f, height});
    // Scaling by 0.85 calls for about 25 pixels, between the lower limit of 23 and the wanted 30.
    EXPECT_LT(tighter.pixelSize, 30);
    EXPECT_GE(tighter.pixelSize, 23);
    EXPECT_TRUE(tighter.fits);
    // The extra pixel allows for widths being rounded to whole numbers.
    EXPECT_LE(fonts.Measure(runs, tighter.pixelSize, 0).width, static_cast<int>(full.width * 0.85f) + 1);
    // This would need about 12 pixels. The size stops at the limit, 30 * 0.75 = 22.5 rounded up to
    // 23, and the result reports that the text does not fit.
    const FontSet::Fit cramped =
        fonts.FitRuns(runs, Color::Black, 30, {static_cast<float>(full.width) * 0.4f, height});
    EXPECT_FALSE(cramped.fits);
    EXPECT_EQ(cramped.pixelSize, 23) << "three quarters of 30, rounded up";
    EXPECT_FALSE(fonts.FitRuns(runs, Color::Black, 30, {0.0f, 0.0f}).fits) << "a label needs a rectangle";
}

TEST(FontSetTest, LightTextIsOutlinedAndDarkTextIsNot) {
    EXPECT_GT(FontSet::OutlineFor(Color::White, 28), 0);
    EXPECT_EQ(FontSet::OutlineFor(Color::Black, 28), 0);
    EXPECT_EQ(FontSet::OutlineFor(Color::White, 8), 0) << "small letters stay clean";
}

} // namespace
} // namespace ruckus::test

/*
 * Checks that Image keeps its numbers in range: the fill amount as it is set, the corner radius
 * and outline width when OnValidate runs.
 */
#include "platform/ui/Image.h"

#include "WidgetTestBase.h"

#include <cmath>

namespace ruckus::test {
namespace {

using ImageTest = WidgetTest;

TEST_F(ImageTest, FillAmountStaysBetweenZeroAndOne) {
    auto& image = object.AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    // NaN fails every comparison, so a clamp built on comparisons alone could let it through; it
    // has to end up as 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(ImageTest, CornersAndOutlinesAreNeverNegative) {
    auto& image = object.AddComponent<Image>();
    // These are plain fields that take any value, so they are corrected only by OnValidate.
    image.cornerRadius = -5.0f;
    image.outlineWidth = std::nanf("");
    image.OnValidate();
    EXPECT_FLOAT_EQ(image.cornerRadius, 0.0f);
    EXPECT_FLOAT_EQ(image.outlineWidth, 0.0f);
    image.cornerRadius = 12.0f;
    image.OnValidate();
    EXPECT_FLOAT_EQ(image.cornerRadius, 12.0f);
}

} // namespace
} // namespace ruckus::test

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
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

} // namespace
} // namespace ruckus::test

/*
 * Drives a slider through range, rounding and normalized changes, and compares its value with the
 * notifications it sends. The fixture records each value passed to onValueChanged, which tells a
 * real change from a repeated or ignored one.
 */
#include "platform/ui/Slider.h"

#include "WidgetTestBase.h"

#include <cmath>
#include <vector>

namespace ruckus::test {
namespace {

class SliderTest : public WidgetTest {
protected:
    Slider& slider = object.AddComponent<Slider>();
    std::vector<float> changes;
    Subscription listen =
        slider.onValueChanged.AddListener([this](float value) { changes.push_back(value); });
};

TEST_F(SliderTest, KeepsTheValueInsideTheRangeAndNotifiesChanges) {
    slider.SetRange(0.0f, 10.0f);
    slider.SetValue(4.5f);
    slider.SetValue(25.0f);
    slider.SetValue(25.0f);
    slider.SetValue(-3.0f);
    // NaN adds no entry: 25 is clamped to 10 and reported once, -3 is clamped to 0, and the list
    // ends there.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(changes, (std::vector<float>{4.5f, 10.0f, 0.0f}));
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider.SetRange(0.0f, 5.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f) << "2.5 rounds away from zero";
    // Taken from the rounded value, 3 / 5 = 0.6, not from the 0.5 that was set.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.6f);
}

TEST_F(SliderTest, ARangeChangeMovesTheValueIntoItAndABackwardRangeCollapses) {
    slider.SetRange(0.0f, 10.0f);
    slider.SetValue(8.0f);
    slider.SetRange(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    // A maximum below the minimum becomes the minimum, so the range is 7..7 and the value moves
    // from 5 to 7.
    slider.SetRange(7.0f, 2.0f);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 7.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.0f);
    EXPECT_EQ(changes, (std::vector<float>{8.0f, 5.0f, 7.0f}));
}

} // namespace
} // namespace ruckus::test

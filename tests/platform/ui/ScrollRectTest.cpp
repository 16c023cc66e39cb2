/*
 * Checks that a scroll rect clamps its normalized position to 0..1 on each axis, and that an axis
 * keeps its value while its scrolling flag is off.
 */
#include "platform/ui/ScrollRect.h"

#include "WidgetTestBase.h"

namespace ruckus::test {
namespace {

using ScrollRectTest = WidgetTest;

TEST_F(ScrollRectTest, PositionStaysInsideAndOnlyScrollingAxesMove) {
    auto& scroll = object.AddComponent<ScrollRect>();
    scroll.SetNormalizedPosition({0.25f, 1.5f});
    EXPECT_EQ(scroll.NormalizedPosition(), Vector2(0.25f, 1.0f));
    scroll.horizontal = false;
    scroll.SetNormalizedPosition({0.9f, -1.0f});
    EXPECT_EQ(scroll.NormalizedPosition(), Vector2(0.25f, 0.0f));
}

} // namespace
} // namespace ruckus::test

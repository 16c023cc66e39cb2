/*
 * Checks the layout arithmetic: how Canvas derives its scale and size from the screen, and how
 * RectTransform derives a rectangle around its pivot from anchors, size delta and parent.
 */
#include "platform/ui/RectTransform.h"

#include "WidgetTestBase.h"
#include "platform/ui/Canvas.h"

namespace ruckus::test {
namespace {

using RectTransformTest = WidgetTest;

TEST_F(RectTransformTest, SizesFollowTheAnchorsInsideTheCanvas) {
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.screenSize = {2560.0f, 1440.0f};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    auto& root = object.AddComponent<RectTransform>();
    EXPECT_EQ(root.GetRect(), Rect(-640.0f, -360.0f, 1280.0f, 720.0f));

    GameObject& bar = GameObject::Create("Bar");
    bar.GetTransform().SetParent(&object.GetTransform());
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // The anchors span the full width, so the width is 1280 - 20 = 1260, while the height is 50
    // alone. With the pivot at the top centre the rectangle starts at (-630, -50), and the pivot
    // sits at 360 - 10 = 350 in the parent.
    rect.sizeDelta = {-20.0f, 50.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -10.0f};
    EXPECT_EQ(rect.GetRect(), Rect(-630.0f, -50.0f, 1260.0f, 50.0f));
    EXPECT_EQ(rect.PivotInParent(), Vector2(0.0f, 350.0f));
}

TEST_F(RectTransformTest, ScaleBlendsWidthAndHeight) {
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = {1000.0f, 1000.0f};
    canvas.screenSize = {4000.0f, 1000.0f};
    canvas.matchWidthOrHeight = 0.5f;
    // The ratios are 4 for width and 1 for height. The even blend is their geometric mean, 2, not
    // the average 2.5.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas.Size().x, 2000.0f);
    // A screen without size falls back to scale 1.
    canvas.screenSize = {0.0f, 0.0f};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

} // namespace
} // namespace ruckus::test

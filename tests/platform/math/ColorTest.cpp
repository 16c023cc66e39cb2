/*
 * Pins down colour conversion to and from hex, hue conversion, and the edge rules of rectangles
 * and rays. Colours are mostly compared through their hex text, which hides differences smaller
 * than one step in 255.
 */
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(ColorTest, HexIsUpperCaseRRGGBB) {
    EXPECT_EQ(Color::White.ToHexRGB(), "FFFFFF");
    EXPECT_EQ(Color::Black.ToHexRGB(), "000000");
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex; alpha is left out.
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 0.2f).ToHexRGB(), "FF8000");
    // Channels clamp before conversion: 2 gives FF, -1 gives 00, and 0.0392157 * 255 = 10 gives
    // 0A.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0392157f).ToHexRGB(), "FF000A");
}

TEST(ColorTest, ParsesHexAndRefusesGarbage) {
    Color parsed;
    ASSERT_TRUE(Color::TryParseHex("#FF8000", parsed));
    EXPECT_EQ(parsed.ToHexRGB(), "FF8000");
    EXPECT_FLOAT_EQ(parsed.a, 1.0f);
    ASSERT_TRUE(Color::TryParseHex("00ff0080", parsed));
    EXPECT_NEAR(parsed.a, 128.0f / 255.0f, 1e-6f);
    for (const char* bad : {"", "#FFF", "GG0000", "FF00001", "#"}) {
        EXPECT_FALSE(Color::TryParseHex(bad, parsed)) << bad;
    }
}

TEST(ColorTest, HsvToRgbAtFullSaturationAndValue) {
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1, 1).ToHexRGB(), "FF0000");
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1).ToHexRGB(), "00FF00");
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 1).ToHexRGB(), "0000FF");
    EXPECT_EQ(Color::HSVToRGB(1.0f / 6.0f, 1, 1).ToHexRGB(), "FFFF00");
    // Hue is a fraction of a full turn, so 1 wraps back to red.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1).ToHexRGB(), "FF0000");
    EXPECT_EQ(Color::HSVToRGB(0.5f, 0, 1).ToHexRGB(), "FFFFFF");
}

TEST(ColorTest, RectContainsItsMinimumEdgesOnly) {
    const Rect rect{10, 20, 30, 40};
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_TRUE(rect.Contains({39.9f, 59.9f}));
    // The far edges lie at 10 + 30 = 40 and 20 + 40 = 60, and both are outside.
    EXPECT_FALSE(rect.Contains({40, 30}));
    EXPECT_FALSE(rect.Contains({15, 60}));
    EXPECT_FALSE(rect.Contains({9.9f, 30}));
}

TEST(ColorTest, RayPointsAlongItsNormalisedDirection) {
    const Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.GetPoint(5), Vector3(1, 2, 8));
}

} // namespace
} // namespace ruckus

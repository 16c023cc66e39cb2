/*
 * Checks the look the skin derives for an image from its color, sprite, rect and the other
 * components on its object. With a Button or PointerEvents beside it the image is styled as a
 * control, while a plain image gets rounded corners without outline or shadow. Each test changes
 * one image step by step and asks LookOf again.
 */
#include "platform/ui/UiSkin.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include "WidgetTestBase.h"

namespace ruckus::test {
namespace {

using UiSkinTest = WidgetTest;

const Vector2 kCanvas{1280.0f, 720.0f};
const Color kGreen{0.2f, 0.7f, 0.3f, 1.0f};

TEST_F(UiSkinTest, ControlsAreRoundedOutlinedGlossyAndCastAShadow) {
    auto& image = object.AddComponent<Image>();
    image.color = kGreen;
    object.AddComponent<Button>();
    const ImageLook look = UiSkin::LookOf(image, {0, 0, 200, 80}, kCanvas);
    // 24 is 0.3 of the height 80. The same ratio would give 90 for the 300 high rect below, so
    // there the limit of 26 applies.
    EXPECT_FLOAT_EQ(look.cornerRadius, 24.0f);
    EXPECT_GT(look.outlineWidth, 0.0f);
    EXPECT_LT(look.outlineColor.g, kGreen.g) << "the outline is a darker shade of the face";
    EXPECT_GT(look.shadowDrop, 0.0f);
    EXPECT_GT(look.gloss, 0.0f);
    EXPECT_FLOAT_EQ(UiSkin::LookOf(image, {0, 0, 400, 300}, kCanvas).cornerRadius, 26.0f) << "capped";
}

TEST_F(UiSkinTest, PanelsAreRoundedAndThinStripsArePills) {
    auto& image = object.AddComponent<Image>();
    image.color = kGreen;
    // No Button is added here, so the same color gives a panel. The 6 high strip below gets radius
    // 3, half its height, which rounds its ends fully.
    const ImageLook panel = UiSkin::LookOf(image, {0, 0, 300, 50}, kCanvas);
    EXPECT_FLOAT_EQ(panel.cornerRadius, 11.0f);
    EXPECT_EQ(panel.outlineWidth, 0.0f);
    EXPECT_EQ(panel.shadowDrop, 0.0f);
    EXPECT_FLOAT_EQ(UiSkin::LookOf(image, {0, 0, 96, 6}, kCanvas).cornerRadius, 3.0f);
    EXPECT_EQ(UiSkin::LookOf(image, {0, 0, 1280, 200}, kCanvas).cornerRadius, 0.0f)
        << "a banner edge to edge";
}

// Pictures, invisible touch areas and screen-filling overlays keep their edges; corners and
// outlines that content sets win.
TEST_F(UiSkinTest, WhatTheSkinLeavesAlone) {
    auto& image = object.AddComponent<Image>();
    object.AddComponent<PointerEvents>();
    image.color = kGreen;
    EXPECT_EQ(UiSkin::LookOf(image, {0, 0, 1280, 720}, kCanvas).cornerRadius, 0.0f);
    image.sprite = "icons/ui/Fire.png";
    EXPECT_EQ(UiSkin::LookOf(image, {0, 0, 90, 90}, kCanvas).cornerRadius, 0.0f);
    image.sprite.clear();
    image.color.a = 0.0f;
    EXPECT_EQ(UiSkin::LookOf(image, {0, 0, 90, 90}, kCanvas).shadowDrop, 0.0f);
    // Alpha goes back to 1 because an invisible image gets no shadow. The radius of 90 set next is
    // above the limit of 26 for derived corners and still has to come through.
    image.color.a = 1.0f;
    image.cornerRadius = 90.0f;
    image.outlineWidth = 5.0f;
    image.outlineColor = Color::Black;
    const ImageLook round = UiSkin::LookOf(image, {0, 0, 180, 180}, kCanvas);
    EXPECT_EQ(round.cornerRadius, 90.0f);
    EXPECT_EQ(round.outlineWidth, 5.0f);
    EXPECT_EQ(round.outlineColor.g, 0.0f);
    EXPECT_GT(round.gloss, 0.0f) << "still a control";
}

} // namespace
} // namespace ruckus::test

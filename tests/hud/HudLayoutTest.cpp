#include "HudRig.h"

#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

#include "support/PhoneScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// The controls a thumb reaches for on foot, and the read-outs beside them.
const std::vector<std::string> kControls{
    "MainUI/PlayerControlsPanel/JoystickArea/JoystickBase",
    "MainUI/PlayerControlsPanel/FireButton",
    "MainUI/PlayerControlsPanel/JumpButton",
    "MainUI/PlayerControlsPanel/ReloadButton",
    "MainUI/PlayerControlsPanel/ScopeButton",
    "MainUI/PlayerControlsPanel/ViewButton",
    "MainUI/PlayerControlsPanel/UseButton",
    "MainUI/PlayerControlsPanel/GrenadeButton",
    "MainUI/PlayerControlsPanel/SmokeButton",
    "MainUI/PlayerControlsPanel/MolotovButton",
    "MainUI/PlayerControlsPanel/AutoFireToggle",
    "MainUI/TopBar/Clock",
    "MainUI/TopBar/Bars/HealthBar",
    "MainUI/TopBar/Bars/HungerBar",
    "MainUI/TopBar/WeaponWidget",
    "MainUI/TopBar/BodyguardsWidget",
    "MainUI/TopBar/PauseButton",
    "MainUI/TopBar/ChatButton",
};

using test::Overlap;
using test::ScreenSize;

class HudLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

// A finger meant for one button must never land on another, on any phone's shape.
TEST_P(HudLayoutTest, NoTwoControlsOverlap) {
    test::HudRig rig(GameMode::TeamFight, true);
    Screen::SetSize(GetParam().width, GetParam().height);
    rig.Frames(1);
    std::vector<Rect> rects;
    for (const std::string& path : kControls) {
        const RectTransform* transform = rig.Find(path).GetComponent<RectTransform>();
        ASSERT_NE(transform, nullptr) << path;
        rects.push_back(RectUtil::ScreenRect(*transform).value_or(Rect{}));
        const Rect& rect = rects.back();
        EXPECT_GE(rect.XMin(), 0.0f) << path << " leaves the screen";
        EXPECT_LE(rect.XMax(), static_cast<float>(GetParam().width)) << path << " leaves the screen";
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << kControls[i] << " overlaps " << kControls[j];
        }
    }
}

// The first-person gun is drawn right of the screen's middle, from the bottom edge up to about
// two fifths of the height; a player must see it and the crosshair whatever the HUD shows.
TEST_P(HudLayoutTest, NoControlCoversTheCrosshairOrTheGun) {
    test::HudRig rig(GameMode::TeamFight, true);
    Screen::SetSize(GetParam().width, GetParam().height);
    rig.Frames(1);
    const float unit = static_cast<float>(GetParam().height) / 720.0f;
    const float middle = static_cast<float>(GetParam().width) * 0.5f;
    const Rect gun{middle - 20.0f * unit, 0.0f, 210.0f * unit, 290.0f * unit};
    const Rect crosshair{middle - 40.0f * unit, static_cast<float>(GetParam().height) * 0.5f - 40.0f * unit,
                         80.0f * unit, 80.0f * unit};
    for (const std::string& path : kControls) {
        const Rect rect =
            RectUtil::ScreenRect(*rig.Find(path).GetComponent<RectTransform>()).value_or(Rect{});
        EXPECT_FALSE(Overlap(rect, gun)) << path << " covers the gun";
        EXPECT_FALSE(Overlap(rect, crosshair)) << path << " covers the crosshair";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest, test::PhoneScreens(), test::ScreenName);

} // namespace
} // namespace ruckus

/*
 * Checks the layout of the main menu on a range of phone screens. For each size the test opens the
 * menu, gives it a frame at that size, and collects the screen rectangle of every control in
 * kControls. Each rectangle must lie on the screen, be tall enough and take a press at its middle;
 * afterwards all of them are compared in pairs for overlap. A new control on the menu is covered
 * only once its path is added to the list.
 */
#include "menus/MenuRig.h"

#include "platform/core/GameObject.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "support/TempDir.h"

#include "support/PhoneScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// Everything a player presses on the main menu, and the name field.
const std::vector<std::string> kControls{
    "LeftPanel/NameField",
    "LeftPanel/TeamFightButton",
    "LeftPanel/BattleRoyaleButton",
    "LeftPanel/BattleGrdButton",
    "LeftPanel/RPGBattleButton",
    "LeftPanel/ZombieApocalypseButton",
    "RightPanel/ShopButton",
    "RightPanel/GamblingButton",
    "RightPanel/SettingsButton",
    "RightPanel/CreditsButton",
    "RightPanel/ChannelButton",
    "RightPanel/CommunityButton",
    "RightPanel/RateButton",
    "RightPanel/OnlineBoard/MultiplayerButton",
    "RightPanel/OnlineBoard/ZombieMultiplayerButton",
    "RightPanel/OfflineFightButton",
};

using test::Overlap;
using test::ScreenSize;

// The parameter is the screen size in pixels, so each size runs as a test of its own.
class MainMenuLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

// On any phone's shape every control of the main menu is on the screen, big enough for a thumb,
// apart from the others, and a press at its middle reaches it.
TEST_P(MainMenuLayoutTest, EveryControlIsShownApartAndTakesItsPress) {
    test::TempDir data;
    // Runs on a fresh data folder with the first-launch setting at 0.
    test::MenuRig rig(data.Path(), [] { Settings::SetInt("FirstLaunch", 0); });
    Screen::SetSize(GetParam().width, GetParam().height);
    // The new size is set after the menu was built, so a frame has to pass before the rectangles
    // are read.
    rig.Frames(1);
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    // Sizes are given in units of a screen 720 high. At a height of 1080 a unit is 1.5 pixels, so
    // the 48 units asked for below become 72 pixels.
    const float pixelsPerUnit = height / 720.0f;
    std::vector<Rect> rects;
    for (const std::string& path : kControls) {
        GameObject& control = rig.InMainMenu(path);
        EXPECT_TRUE(control.ActiveInHierarchy()) << path;
        EXPECT_TRUE(control.GetComponent<Button>() != nullptr ||
                    control.GetComponent<InputField>() != nullptr)
            << path;
        // A control without a screen rectangle gets an empty one, which then fails the height
        // check.
        const Rect rect = RectUtil::ScreenRect(*control.GetComponent<RectTransform>()).value_or(Rect{});
        rects.push_back(rect);
        EXPECT_GE(rect.XMin(), 0.0f) << path;
        EXPECT_GE(rect.YMin(), 0.0f) << path;
        EXPECT_LE(rect.XMax(), width) << path;
        EXPECT_LE(rect.YMax(), height) << path;
        EXPECT_GE(rect.height, 48.0f * pixelsPerUnit) << path << " is too small for a thumb";
        // The handler must be the control itself: anything lying over its middle would be returned
        // instead.
        EXPECT_EQ(EventSystem::HandlerAt(rect.Center()), &control) << path << " is covered";
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself: 16 controls make
        // 120 pairs. rects follows the order of kControls, so the same index names both.
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << kControls[i] << " overlaps " << kControls[j];
        }
    }
}

// Makes one case for each phone screen and names it after that screen, so a failure tells which
// shape broke.
INSTANTIATE_TEST_SUITE_P(Phones, MainMenuLayoutTest, test::PhoneScreens(), test::ScreenName);

} // namespace
} // namespace ruckus

/*
 * Checks that the room browser and the create-game screen stay usable at several phone sizes. The
 * parameter sets the screen size, a LobbyRig opens the screens as a player would, and the helpers
 * turn controls into rectangles in screen pixels. Sizes given in canvas units are multiplied by
 * the screen height over 720 before they are compared with those pixels.
 */
#include "LobbyRig.h"

#include "menus/GameConnectionScreen.h"
#include "menus/GameTypeSelectScreen.h"
#include "menus/MapItemButton.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::LobbyRig;

/// A finger is about 56 units of the 720-unit-high canvas.
constexpr float kFingerUnits = 56.0f;

// The comparisons are strict, so rectangles that only touch don't overlap: with one from x 0 to
// 100 and the other from 100 to 200, 100 < 100 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

struct ScreenSize {
    int width;
    int height;
};

class MenuLayoutTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The body runs after the member initializers, so the lobby and its player already exist when
    // the size is set.
    MenuLayoutTest() { Screen::SetSize(GetParam().width, GetParam().height); }

    // Gives a default Rect when the object has no RectTransform or no screen rectangle, so callers
    // always get a value to compare.
    Rect ScreenRectOf(const BaseScreen& screen, const std::string& path) const {
        const RectTransform* rect = player.In(screen, path).GetComponent<RectTransform>();
        return rect != nullptr ? RectUtil::ScreenRect(*rect).value_or(Rect{}) : Rect{};
    }

    /// The controls are on the screen, big enough for a finger, and no two overlap.
    void ExpectFingerFriendly(const BaseScreen& screen, const std::vector<std::string>& paths) const {
        // On a screen 1080 high the scale is 1.5, so a control must be at least 84 pixels high; at
        // 720 it is 56.
        const float scale = static_cast<float>(GetParam().height) / 720.0f;
        std::vector<Rect> rects;
        for (const std::string& path : paths) {
            const Rect rect = ScreenRectOf(screen, path);
            // Kept in the order of paths, so the same index names both the rectangle and its path
            // in the messages below.
            rects.push_back(rect);
            EXPECT_GE(rect.XMin(), 0.0f) << path << " leaves the screen";
            EXPECT_LE(rect.XMax(), static_cast<float>(GetParam().width)) << path << " leaves the screen";
            EXPECT_GE(rect.YMin(), 0.0f) << path << " leaves the screen";
            EXPECT_LE(rect.YMax(), static_cast<float>(GetParam().height)) << path << " leaves the screen";
            EXPECT_GE(rect.height, kFingerUnits * scale) << path << " is too small for a finger";
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 compares each pair once and no control with itself; six paths give
            // 15 pairs.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << paths[i] << " overlaps " << paths[j];
            }
        }
    }

    LobbyRig lobby;
    // Refers to a player that the lobby holds, so lobby must be declared first.
    LobbyRig::Player& player = lobby.AddPlayer("Player");
};

TEST_P(MenuLayoutTest, TheRoomBrowsersButtonsAndAFullPageOfRowsFitAnyPhone) {
    lobby.OpenBrowser(player);
    const GameConnectionScreen& browser = *player.browser;
    ExpectFingerFriendly(browser, {"TopBar/BackButton", "TopBar/RefreshButton", "BottomBar/PrevPage",
                                   "BottomBar/NextPage", "BottomBar/QuickJoin", "BottomBar/CreateGame"});
    // A page of rows, column by column, stays between the two bars and on the screen.
    const Rect rows = ScreenRectOf(browser, "Rooms");
    const float scale = static_cast<float>(GetParam().height) / 720.0f;
    // Division rounded up, so a last column that is only partly filled still counts: 10 rows at 4
    // per column would give 13 / 4 = 3.
    const int columns = (browser.listLength + browser.rowsPerColumn - 1) / browser.rowsPerColumn;
    // Rows step downwards, so rowStep.y is negative and is negated to get a height. One pixel is
    // allowed for rounding.
    EXPECT_LE(static_cast<float>(browser.rowsPerColumn) * -browser.rowStep.y * scale, rows.height + 1.0f);
    // The width has 10 canvas units of slack besides the pixel, which makes 16 pixels on a screen
    // 1080 high.
    EXPECT_LE(static_cast<float>(columns) * browser.rowStep.x * scale, rows.width + 10.0f * scale + 1.0f);
    EXPECT_FALSE(Overlap(rows, ScreenRectOf(browser, "TopBar")));
    EXPECT_FALSE(Overlap(rows, ScreenRectOf(browser, "BottomBar")));
    EXPECT_GE(rows.XMin(), 0.0f);
    EXPECT_LE(rows.XMax(), static_cast<float>(GetParam().width));
}

TEST_P(MenuLayoutTest, TheCreateGameScreensControlsFitAnyPhone) {
    lobby.OpenBrowser(player);
    player.Tap(*player.browser, "BottomBar/CreateGame");
    // The mode is tapped before measuring because the map buttons checked below belong to the
    // chosen mode.
    player.Tap(*player.create, "ModePanel/TeamFight");
    lobby.Steps(2);
    std::vector<std::string> controls{"TopBar/BackButton", "Settings/TitleInput", "Settings/PasswordInput",
                                      "Settings/Minus",    "Settings/Plus",       "CreateButton"};
    // These eleven mode buttons join the six controls above, so all 17 are checked against each
    // other.
    for (const char* mode :
         {"PvPsandbox", "TeamFight", "BattleRoyalePvP", "BattleRoyaleTeams", "BattleGrd", "RPGBattle", "BHop",
          "Sandbox", "ShotgunsOnly", "ZombieApocalypse", "Survival"}) {
        controls.push_back(std::string("ModePanel/") + mode);
    }
    ExpectFingerFriendly(*player.create, controls);
    // Guards the loop below, which would pass without checking a thing if the list were empty.
    ASSERT_EQ(player.create->mapItems.size(), 2u);
    for (const auto& map : player.create->mapItems) {
        const Rect rect =
            RectUtil::ScreenRect(*map->GetGameObject().GetComponent<RectTransform>()).value_or(Rect{});
        EXPECT_FALSE(Overlap(rect, ScreenRectOf(*player.create, "Settings")))
            << "map buttons stay in their column";
        EXPECT_FALSE(Overlap(rect, ScreenRectOf(*player.create, "ModePanel")));
    }
}

// The sizes run from 16:9 to 13:6 at two heights, and the generator puts the size in the test's
// name, as in 1920x1080.
INSTANTIATE_TEST_SUITE_P(Phones, MenuLayoutTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{2160, 1080}, ScreenSize{2340, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace ruckus

/*
 * Measures the menu's texts against their rectangles for each pairing of phone screen and
 * language. Each test starts the menu in the given language, switches to the phone's size, makes
 * the hidden objects visible, runs a frame and then asks for the list of texts that overrun, which
 * must be empty.
 */
#include "menus/MenuRig.h"

#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/FontSet.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "support/TempDir.h"
#include "support/TextFit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

class MenuTextFitTest : public ::testing::TestWithParam<test::ScreenAndLanguage> {};

// Every text of every menu screen, the hidden ones included, stays inside its rectangle in both
// languages on every phone.
TEST_P(MenuTextFitTest, EveryTextFitsItsRectangle) {
    const auto [screen, language] = GetParam();
    test::TempDir data;
    // The language is set in the hook because the scene is loaded inside the rig's constructor,
    // before the next statement here runs.
    test::MenuRig rig(data.Path(), [language] {
        Settings::SetInt("FirstLaunch", 0);
        Application::SetSystemLanguage(language);
    });
    // Must follow the rig, whose constructor sets 1280 x 720 and would overwrite a size chosen
    // earlier.
    Screen::SetSize(screen.width, screen.height);
    GameObject& menus = rig.Find("MenuCanvas");
    test::ShowEverything(menus);
    rig.Frames(1);
    FontSet fonts;
    ASSERT_TRUE(fonts.Valid());
    EXPECT_THAT(test::TextsThatOverrun(menus, fonts), ::testing::IsEmpty());
}

// A room row of the browser fits the longest title, mode and map names it can show.
TEST_P(MenuTextFitTest, ARoomRowFitsTheLongestNames) {
    const auto [screen, language] = GetParam();
    test::TempDir data;
    test::MenuRig rig(data.Path(), [language] {
        Settings::SetInt("FirstLaunch", 0);
        Application::SetSystemLanguage(language);
    });
    Screen::SetSize(screen.width, screen.height);
    const GameObject* row = Resources::Load("UI/Menus/RoomRow");
    ASSERT_NE(row, nullptr);
    // The row is put below the browser's own Rooms object, so it is measured where the list would
    // hold it.
    GameObject& shown =
        Object::Instantiate(*row, &rig.Find("MenuCanvas/GameConnectionScreen/Rooms").GetTransform());
    test::ShowEverything(shown);
    rig.Frames(1);
    FontSet fonts;
    // The pairs name a text object and the words to measure in it, so the row is tested with these
    // long values and not with what the prefab holds.
    EXPECT_THAT(test::TextsThatOverrun(shown, fonts,
                                       {{"Title", "Перелетный Петух 2000"},
                                        {"Mode", "BattleRoyaleTeams"},
                                        {"Map", "BattleHouseZombie"},
                                        {"Current", "20"},
                                        {"Max", "20"}}),
                ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, MenuTextFitTest, test::PhonesInBothLanguages(),
                         test::ScreenAndLanguageName);

} // namespace
} // namespace ruckus

#include "menus/MenuRig.h"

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
    test::MenuRig rig(data.Path(), [language] {
        Settings::SetInt("FirstLaunch", 0);
        Application::SetSystemLanguage(language);
    });
    Screen::SetSize(screen.width, screen.height);
    GameObject& menus = rig.Find("MenuCanvas");
    test::ShowEverything(menus);
    rig.Frames(1);
    FontSet fonts;
    ASSERT_TRUE(fonts.Valid());
    EXPECT_THAT(test::TextsThatOverrun(menus, fonts), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, MenuTextFitTest, test::PhonesInBothLanguages(),
                         test::ScreenAndLanguageName);

} // namespace
} // namespace ruckus

#include "hud/GameWindow.h"
#include "hud/HudCounter.h"
#include "hud/HudRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/FontSet.h"
#include "platform/render/Screen.h"

#include "support/TextFit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

class HudTextFitTest : public ::testing::TestWithParam<test::ScreenAndLanguage> {};

// Every label, title and count of the HUD, its hidden panels included, stays inside its
// rectangle in both languages on every phone, the widest count included.
TEST_P(HudTextFitTest, EveryTextFitsItsRectangle) {
    const auto [screen, language] = GetParam();
    test::HudRig rig(GameMode::TeamFight, true, language,
                     {"Pistol", "GrenadeLauncher", "FlameThrower", "BoxingGloves"});
    Screen::SetSize(screen.width, screen.height);
    GameObject& hud = rig.Window().GetGameObject();
    test::ShowEverything(hud);
    rig.Frames(1);
    FontSet fonts;
    ASSERT_TRUE(fonts.Valid());
    EXPECT_THAT(test::TextsThatOverrun(hud, fonts, {{"Count", HudCounter::Format(HudCounter::MaxShown + 1)}}),
                ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, HudTextFitTest, test::PhonesInBothLanguages(),
                         test::ScreenAndLanguageName);

} // namespace
} // namespace ruckus

/*
 * Drives the in-match window on the game's own HUD template. Each test builds a HudRig for one
 * game mode, calls the window directly or lets frames run, and reads the outcome from HUD objects
 * found by path or from the window's public fields. The rig's constructor already joins the local
 * player and runs frames, so the checks start in a running match. A few tests hand the window
 * objects of their own, so that their first state is known.
 */
#include "hud/GameWindow.h"

#include "hud/HipPointsWidget.h"
#include "hud/RespawnFadePanel.h"
#include "match/MultiplayerController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

// Relative to the HUD's root, as HudRig::Find expects; renaming the object in the template fails
// the tests that use it.
const std::string kClock = "MainUI/TopBar/Clock/Time";

std::string ClockText(const HudRig& rig) {
    return rig.Find(kClock).GetComponent<Text>()->text;
}

TEST(GameWindowTest, TheClockCountsUpInSandboxAndDownInTeamFights) {
    HudRig sandbox(GameMode::Sandbox, true);
    // The rig has run some frames before these 65 seconds and the clock shows whole seconds, so it
    // may read 01:05 or have just turned to 01:06.
    sandbox.match.RunSeconds(65.0);
    const std::string shown = ClockText(sandbox);
    EXPECT_TRUE(shown == "01:05" || shown == "01:06") << shown;

    HudRig teams(GameMode::TeamFight, true);
    teams.match.Controller().TimeUntilTheEndOfLevel = -3.0;
    // Update is called by hand so that no match frame runs between setting the time and reading
    // the label. A match that is 3 seconds overdue must read 00:00, not a negative time.
    teams.Window().Update();
    EXPECT_EQ(ClockText(teams), "00:00");
}

TEST(GameWindowTest, ZombieSurvivalNeverShowsTheClock) {
    HudRig rig(GameMode::ZombieSurvival, true);
    // The clock must also stay hidden through updates, not just at the start.
    rig.Frames(3);
    EXPECT_FALSE(rig.Find(kClock).ActiveSelf());
}

TEST(GameWindowTest, GrenadeCountersShowOnlyWhileTheirCountIsNotZero) {
    HudRig rig(GameMode::Sandbox, true);
    // The counts belong to the grenade, smoke and molotov buttons in that order, so the 0 in the
    // middle hides the smoke button alone.
    rig.Window().SetGrenades(3, 0, 1);
    const std::string panel = "MainUI/PlayerControlsPanel/";
    EXPECT_TRUE(rig.Find(panel + "GrenadeButton").ActiveSelf());
    EXPECT_EQ(rig.Find(panel + "GrenadeButton/Count").GetComponent<Text>()->text, "3");
    EXPECT_FALSE(rig.Find(panel + "SmokeButton").ActiveSelf());
    EXPECT_TRUE(rig.Find(panel + "MolotovButton").ActiveSelf());
    rig.Window().SetAmmo(27);
    EXPECT_EQ(rig.Find("MainUI/TopBar/WeaponWidget/Count").GetComponent<Text>()->text, "27");
}

TEST(GameWindowTest, VehiclePanelsReplaceTheOnFootControlsAndComeBack) {
    HudRig rig(GameMode::Sandbox, true);
    GameWindow& window = rig.Window();
    GameObject& car = GameObject::Create("Car");
    GameObject& heli = GameObject::Create("Heli");
    window.CarControlsPanel = &car;
    window.HeliControlsPanel = &heli;
    // Both panels start hidden, so one that is active later was switched on by the mode change.
    car.SetActive(false);
    heli.SetActive(false);
    window.OnEnterVehicleMode(VehicleType::Moto);
    EXPECT_TRUE(car.ActiveSelf()) << "motorbikes use the car panel";
    EXPECT_FALSE(heli.ActiveSelf());
    EXPECT_FALSE(window.PlayerControlsPanel->ActiveSelf());
    // Checked in the hierarchy, because the button may also disappear through a hidden parent
    // while its own flag stays set.
    EXPECT_FALSE(window.cameraModeBtn->ActiveInHierarchy());
    window.OnEnterPlayerMode();
    EXPECT_FALSE(car.ActiveSelf());
    EXPECT_TRUE(window.PlayerControlsPanel->ActiveSelf());
    EXPECT_TRUE(window.cameraModeBtn->ActiveInHierarchy());
    EXPECT_TRUE(window.crosshair->GetGameObject().ActiveSelf());
}

TEST(GameWindowTest, CrosshairAndAimColours) {
    HudRig rig(GameMode::Sandbox, true);
    GameWindow& window = rig.Window();
    window.HighlightCrosshair(true);
    EXPECT_EQ(window.crosshair->color, Color::Red);
    window.HighlightCrosshair(false);
    EXPECT_EQ(window.crosshair->color, Color::White);
    window.HighlightAim();
    // Highlighting takes green and blue from 0.8 down to 0 and keeps red and the 0.67 alpha, so
    // the sprite turns red at the same opacity.
    EXPECT_EQ(window.AimSprite->color, (Color{0.8f, 0.0f, 0.0f, 0.67f}));
    window.DeHighlightAim();
    EXPECT_EQ(window.AimSprite->color, (Color{0.8f, 0.8f, 0.8f, 0.67f}));
}

TEST(GameWindowTest, TheMatchEndHidesTheInterfaceAndRewardsBattleModes) {
    HudRig rig(GameMode::BattleGrd, true);
    GameWindow& window = rig.Window();
    // Called directly, so the reward panel is tested without playing a match to its end.
    window.OnMatchFinished();
    EXPECT_FALSE(window.MainUI->ActiveSelf());
    EXPECT_TRUE(window.rpgBattleRewardPanel->ActiveSelf());
    EXPECT_EQ(window.rpgBattleRewardText->text, "Ты выиграл!\n+150 монет");
    window.OnContinurGame();
    EXPECT_TRUE(window.MainUI->ActiveSelf());
}

TEST(GameWindowTest, ChatLinesShowTheirTextAndHideWhenEmptyOrUnused) {
    HudRig rig(GameMode::Sandbox, true);
    GameWindow& window = rig.Window();
    // Three labels of the test's own in place of the HUD's.
    window.chatLines.clear();
    // The window hides a chat line by switching off the label's parent, so the rows are kept for
    // the active checks and the labels for the text.
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject& row = GameObject::Create("Row");
        GameObject& line = GameObject::Create("Line");
        line.GetTransform().SetParent(&row.GetTransform());
        window.chatLines.emplace_back(&line.AddComponent<Text>());
        rows.push_back(&row);
    }
    // Two lines for three labels cover the three cases: a filled line, an empty one, and a label
    // with no line at all.
    window.SetChatText({"<b>Kate</b>: hi", ""});
    EXPECT_TRUE(rows[0]->ActiveSelf());
    EXPECT_EQ(window.chatLines[0]->text, "<b>Kate</b>: hi");
    EXPECT_FALSE(rows[1]->ActiveSelf()) << "an empty line hides";
    EXPECT_FALSE(rows[2]->ActiveSelf()) << "a label beyond the lines hides";
    EXPECT_EQ(window.chatLines[2]->text, "");
}

TEST(GameWindowTest, TheHealthBarFillsWithTheLocalCharactersHitPoints) {
    HudRig rig(GameMode::Sandbox, true);
    HipPointsWidget* bars = HipPointsWidget::instance();
    ASSERT_NE(bars, nullptr);
    // The dark back spans the whole bar, so its width is the measure for a full one.
    const float full = bars->darkBack->GetRect().width;
    EXPECT_FLOAT_EQ(bars->line->GetRect().width, full) << "a full bar once the character exists";
    // 25 of 100 must give a quarter of the hunger bar's back.
    bars->UpdateHunger(25.0f, 100.0f);
    EXPECT_FLOAT_EQ(bars->hungerLine->GetRect().width, bars->hungerDarkBack->GetRect().width * 0.25f);
}

TEST(GameWindowTest, TheRespawnFadeDarkensThenHidesItsPanel) {
    HudRig rig(GameMode::Sandbox, true);
    GameWindow& window = rig.Window();
    window.ShowRespawnWhiteScreen(true);
    GameObject& panel = window.respawnPanel->GetGameObject();
    EXPECT_TRUE(panel.ActiveSelf());
    rig.Frames(7);
    EXPECT_NEAR(window.respawnPanel->fadeImg->color.a, RespawnFadePanel::kDarkAlpha, 1e-4f);
    // Shown again while dark, the fade starts over: the panel must still be up 7 frames later and
    // gone 21 frames after this call.
    window.ShowRespawnWhiteScreen(true);
    rig.Frames(7);
    EXPECT_TRUE(panel.ActiveSelf()) << "a second show restarts the fade";
    rig.Frames(14);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST(GameWindowTest, TheWaitingPanelGoesOnceTheLocalCharacterIsThere) {
    HudRig rig(GameMode::Sandbox, true);
    // No frames are needed here, since the rig's constructor has already waited for the join.
    EXPECT_FALSE(rig.Window().WaitingOtherPlayersPanel->ActiveSelf());
}

} // namespace
} // namespace ruckus

/*
 * Exercises the pause panel inside a running sandbox match, with taps on the HUD. Opening it makes
 * the panel active, continue hides it while the player's character stays, and menu removes the
 * character and disconnects the client. The save panel is tested by calling the window directly.
 */
#include "menus/PauseWindow.h"

#include "hud/HudRig.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

// The match HUD's pause panel is the pause window: the pause button opens it, continue closes it,
// and menu leaves the match.
class PauseWindowTest : public ::testing::Test {
protected:
    void Tap(const std::string& path) { rig.Tap(0, rig.CentreOf(path)); }

    test::HudRig rig{GameMode::Sandbox, true};
    // Taken from the rig, so it has to be declared after it.
    GameObject& panel = rig.Find("PausePanel");
};

TEST_F(PauseWindowTest, ContinueHidesThePauseWindowAndTheMatchGoesOn) {
    Tap("MainUI/TopBar/PauseButton");
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(PauseWindow::instance(), panel.GetComponent<PauseWindow>());
    Tap("PausePanel/ContinueButton");
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_NE(GameController::LocalPlayer(), nullptr);
}

TEST_F(PauseWindowTest, MenuLeavesTheMatchThroughTheMatchController) {
    Tap("MainUI/TopBar/PauseButton");
    Tap("PausePanel/MenuButton");
    // Leaving is given three frames to finish before the character and the connection are checked.
    rig.Frames(3);
    EXPECT_EQ(GameController::LocalPlayer(), nullptr) << "the player's character is gone";
    EXPECT_EQ(Network::Client().State(), ClientState::Disconnected);
}

TEST_F(PauseWindowTest, TheSaveGamePanelIsShownAndHiddenOnRequest) {
    Tap("MainUI/TopBar/PauseButton");
    PauseWindow& window = *panel.GetComponent<PauseWindow>();
    // A bare object is put in the window's slot, since only its active state matters here. Hiding
    // comes first, so the later show has to turn it back on.
    GameObject& saveGame = GameObject::Create("SaveGamePanel");
    window.saveGamePanel = Ref<GameObject>(saveGame);
    window.ShowSaveGamePanel(false);
    EXPECT_FALSE(saveGame.ActiveSelf());
    window.ShowSaveGamePanel(true);
    EXPECT_TRUE(saveGame.ActiveSelf());
}

} // namespace
} // namespace ruckus

/*
 * Presses Escape in different menu states and checks which one thing it does. A message is closed
 * first, a pending connection is given up, another screen goes back by one, and only the bare main
 * menu asks to quit. The tests tell these apart by reading QuitRequested after the key.
 */
#include "menus/QuitOnEscapeOrBack.h"

#include "match/MultiplayerController.h"
#include "menus/MainMenuScreen.h"
#include "menus/MenuRig.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::MenuRig;

// Escape is the desktop's back key, as back is the phone's: it goes back, and quits only from
// the main menu.
class QuitOnEscapeOrBackTest : public ::testing::Test {
protected:
    test::TempDir data;
    MenuRig rig{data.Path(), [] { Settings::SetInt("FirstLaunch", 0); }};
};

TEST_F(QuitOnEscapeOrBackTest, OnTheMainMenuTheBackKeyQuits) {
    rig.PressEscape();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(QuitOnEscapeOrBackTest, OnAnotherScreenTheBackKeyGoesBackOneScreen) {
    rig.Click(rig.InMainMenu("RightPanel/CreditsButton"));
    ASSERT_FALSE(rig.Screens().IsINMainMenu());
    rig.PressEscape();
    EXPECT_TRUE(rig.Screens().IsINMainMenu());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(QuitOnEscapeOrBackTest, AMessageIsClosedBeforeAnythingElse) {
    // The panel is switched on by hand over the main menu, where Escape alone would quit, so an
    // unset quit request shows that the message used up the key.
    GameObject& failed = rig.InMainMenu("ConnectionFailedPanel");
    failed.SetActive(true);
    rig.PressEscape();
    EXPECT_FALSE(failed.ActiveSelf());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(QuitOnEscapeOrBackTest, AWaitForAConnectionIsStoppedRatherThanTheGame) {
    // With offline mode on, the connection is started without a server, and the loading indicator
    // is shown by hand to put the menu in its waiting state.
    Network::SetOfflineMode(true);
    rig.Rooms().ConnectToNetwork();
    rig.Screens().ShowLoading(true);
    rig.PressEscape();
    EXPECT_FALSE(rig.Find("MenuCanvas/LoadingIndicator").ActiveSelf());
    EXPECT_EQ(Network::Client().State(), ClientState::Disconnected);
    EXPECT_FALSE(Application::QuitRequested());
}

} // namespace
} // namespace ruckus

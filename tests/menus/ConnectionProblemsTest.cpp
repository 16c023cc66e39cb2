/*
 * Checks what a player sees when the server cannot be reached, goes away in the lobby, or goes
 * away during a match. The two lobby tests use the real room browser through LobbyRig and tap its
 * buttons by path, while the match test builds a small ConnectionLostPanel in the client's map.
 * Each one brings on the failure, steps until the panel appears, checks its text and then takes
 * the way back to the main menu.
 */
#include "LobbyRig.h"

#include "match/OnlineMatch.h"
#include "menus/ConnectionLostPanel.h"
#include "menus/GameConnectionScreen.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::LobbyRig;

TEST(ConnectionProblemsTest, AServerThatCannotBeReachedShowsWhyWithRetryAndTheWayBackToTheMenu) {
    LobbyRig lobby;
    LobbyRig::Player& player = lobby.AddPlayer("Player");
    player.client->Do([] {
        // Nothing listens there: the client made next asks in vain.
        Network::SetServer(ServerAddress{"127.0.0.1", 9});
        // AddPlayer has already set the rig's address and used the network client. Going offline
        // and back gives a new client, which takes up the address set above.
        Network::SetOfflineMode(true);
        Network::SetOfflineMode(false);
    });
    GameConnectionScreen& browser = *player.browser;
    // Opening the browser is what starts the connection, so the loading panel is expected without
    // a single step.
    player.client->Do([&] { player.screens->ShowScreen(browser); });
    EXPECT_TRUE(player.Shown(browser, "LoadingPanel"));
    EXPECT_TRUE(player.Shown(browser, "LoadingPanel/Card/Face/Cancel")) << "the player can always go back";
    // 1200 rounds of 1/60 s are 20 seconds of game time for the attempt to give up.
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(browser, "ConnectionFailedPanel"); }, 1200));
    EXPECT_FALSE(player.Shown(browser, "LoadingPanel"));
    EXPECT_EQ(player.TextOf(browser, "ConnectionFailedPanel/Card/Face/Title"), "Cannot reach the server");
    EXPECT_EQ(player.TextOf(browser, "ConnectionFailedPanel/Card/Face/Reason"),
              "The room server does not answer");

    // Tap also expects the button to be visible, so this shows that a retry is on offer.
    player.Tap(browser, "ConnectionFailedPanel/Card/Face/Retry");
    EXPECT_TRUE(player.Shown(browser, "LoadingPanel")) << "connecting again";
    player.Tap(browser, "LoadingPanel/Card/Face/Cancel");
    EXPECT_EQ(player.screens->currentScreen.Get(), player.mainMenu);
    // Cancel has to end the attempt as well as change the screen, or the client would go on
    // connecting behind the menu.
    EXPECT_EQ(player.client->Net().State(), ClientState::Disconnected);
}

TEST(ConnectionProblemsTest, AConnectionLostInTheLobbyIsShownWithItsCause) {
    LobbyRig lobby;
    LobbyRig::Player& player = lobby.AddPlayer("Player");
    // Returns once the client is in the lobby with its list, so the shutdown below breaks a
    // working connection and not an attempt to connect. That is why the title differs from the one
    // in the test above.
    lobby.OpenBrowser(player);
    GameConnectionScreen& browser = *player.browser;
    lobby.rig.server.Shutdown();
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(browser, "ConnectionFailedPanel"); }));
    EXPECT_EQ(player.TextOf(browser, "ConnectionFailedPanel/Card/Face/Title"), "Connection lost");
    // Only the presence of a cause is checked here, not its wording.
    EXPECT_FALSE(player.TextOf(browser, "ConnectionFailedPanel/Card/Face/Reason").empty());
    player.Tap(browser, "ConnectionFailedPanel/Card/Face/Menu");
    EXPECT_EQ(player.screens->currentScreen.Get(), player.mainMenu);
}

TEST(ConnectionProblemsTest, AConnectionLostInAMatchIsShownWithTheWayBackToTheMenu) {
    // Filled by the callback while the match is set up, so it is declared first and outlives the
    // match.
    std::vector<ConnectionLostPanel*> panels;
    test::OnlineMatch match(GameMode::PvPsandbox, {"Player"}, {},
                            test::MapSetUp{10, [&panels] {
                                               GameObject& object = GameObject::Create("ConnectionLostPanel");
                                               ConnectionLostPanel& lost =
                                                   object.AddComponent<ConnectionLostPanel>();
                                               GameObject& panel = GameObject::Create("Panel");
                                               panel.GetTransform().SetParent(&object.GetTransform());
                                               // Only the child is hidden. The object that carries
                                               // the component stays active.
                                               panel.SetActive(false);
                                               lost.panel = Ref<GameObject>(panel);
                                               // The label sits on the panel itself, so it is shown
                                               // and hidden together with it.
                                               lost.reasonLbl = Ref<Text>(panel.AddComponent<Text>());
                                               panels.push_back(&lost);
                                           }});
    ASSERT_EQ(panels.size(), 1u);
    // The panel must be hidden while the connection holds, or the wait below would succeed at
    // once.
    EXPECT_FALSE(panels[0]->panel->ActiveSelf());
    match.rig.server.Shutdown();
    EXPECT_TRUE(match.StepUntil([&] { return panels[0]->panel->ActiveSelf(); }));
    EXPECT_EQ(panels[0]->reasonLbl->text, "the server closed the connection or stopped answering");
    // This panel has no button of its own, so the test calls the click handler directly.
    match.At(match.players[0], [&] { panels[0]->OnMenuBtnClick(); });
    // Leaving may take further rounds, so the scene is waited for and not read right away.
    EXPECT_TRUE(match.StepUntil([&] { return match.players[0].client->SceneName() == "MainMenu"; }));
}

} // namespace
} // namespace ruckus

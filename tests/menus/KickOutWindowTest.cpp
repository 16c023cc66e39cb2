/*
 * Checks kicking a player in a room of three: the master can do it from the list, and a guest
 * cannot. AddKickWindow builds the window in every client's map, and the fixture collects the
 * three windows while its match is being set up. A test acts as one player through match.At, steps
 * the match, and then looks at the other clients' windows, connections and scenes to see what
 * arrived there.
 */
#include "match/OnlineMatch.h"

#include "menus/KickOutListRow.h"
#include "menus/KickOutWindow.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::MapSetUp;
using test::OnlineMatch;

/// The kick window of the match HUD, on its scene view 2, with a row that carries a kick button.
KickOutWindow& AddKickWindow() {
    GameObject& object = GameObject::Create("KickOutWindow");
    // Kept inactive until the view id and all references are set, so the window never runs half
    // wired.
    object.SetActive(false);
    // Has to match on every client, as a remote call finds its target by this id; the second test
    // looks the view up by the same 2.
    object.AddComponent<NetView>().viewId = 2;
    KickOutWindow& kick = object.AddComponent<KickOutWindow>();
    const auto child = [&](const char* name, bool active) -> GameObject& {
        GameObject& made = GameObject::Create(name);
        made.GetTransform().SetParent(&object.GetTransform());
        made.SetActive(active);
        return made;
    };
    kick.window = Ref<GameObject>(child("Window", false));
    kick.kickedMeAlert = Ref<GameObject>(child("KickedMeAlert", false));
    kick.rowsContainer = Ref<RectTransform>(child("Rows", true).AddComponent<RectTransform>());
    GameObject& row = child("Row", false);
    // The row is a hidden child that serves as the template for the list. Name text and button sit
    // on the row object itself, which is why the test can read both straight from a row.
    KickOutListRow& listRow = row.AddComponent<KickOutListRow>();
    listRow.playerNameText = Ref<Text>(row.AddComponent<Text>());
    row.AddComponent<Button>();
    kick.rowPrefab = Ref<GameObject>(row);
    object.SetActive(true);
    return kick;
}

// The tests take windows[i] as the window of match.players[i]: 0 is the master, 1 the guest and 2
// the other player.
class KickOutWindowTest : public ::testing::Test {
protected:
    KickOutWindowTest()
        : match(GameMode::PvPsandbox, {"Master", "Guest", "Other"}, {},
                MapSetUp{10, [this] { windows.push_back(&AddKickWindow()); }}) {}

    bool InRoom(const OnlineMatch::Player& player) const {
        return player.client->Net().State() == ClientState::Joined;
    }

    // The order of these members matters. Building the match already runs the callback that fills
    // windows, and master and guest refer into the match, so windows comes first and the two
    // references last.
    std::vector<KickOutWindow*> windows;
    OnlineMatch match;
    const OnlineMatch::Player& master = match.players[0];
    const OnlineMatch::Player& guest = match.players[1];
};

TEST_F(KickOutWindowTest, TheMasterKicksAPlayerFromTheListAndThePlayerIsToldAndLeaves) {
    ASSERT_EQ(windows.size(), 3u);
    KickOutWindow& kick = *windows[0];
    match.At(master, [&] { kick.OpenWindow(); });
    ASSERT_TRUE(kick.window->ActiveSelf());
    const Transform& rows = kick.rowsContainer->GetTransform();
    ASSERT_EQ(rows.ChildCount(), 2) << "the other two players, not the master's own character";
    // Noted before the kick, because the character it belongs to is gone by the time the id is
    // needed.
    const int guestView = guest.LocalViewId();
    Button* guestButton = nullptr;
    // The row is found by its name, so the test does not depend on the order of the list.
    for (int index = 0; index < rows.ChildCount(); ++index) {
        GameObject& row = rows.GetChild(index)->GetGameObject();
        if (row.GetComponent<Text>()->text == "Guest") {
            guestButton = row.GetComponent<Button>();
        }
    }
    // The click below needs a row for the guest, so the test stops here without one.
    ASSERT_NE(guestButton, nullptr);
    match.At(master, [&] { guestButton->Click(); });

    // Either sign will do, as the guest may already have left the room by the time the alert could
    // be seen.
    EXPECT_TRUE(match.StepUntil([&] { return windows[1]->kickedMeAlert->ActiveSelf() || !InRoom(guest); }));
    EXPECT_TRUE(match.StepUntil([&] { return guest.client->SceneName() == "MainMenu"; }))
        << "the kicked player is back in the menu";
    EXPECT_FALSE(InRoom(guest));
    // Three players less the kicked one. The master hears of the departure over the network, so
    // this is waited for.
    EXPECT_TRUE(match.StepUntil([&] { return master.client->Net().CurrentRoom()->PlayerCount() == 2; }));
    EXPECT_EQ(master.CopyOf(guestView), nullptr) << "the kicked player's character is gone";
    EXPECT_TRUE(InRoom(match.players[2])) << "the others stay";
    // The alert is meant for the kicked player alone.
    EXPECT_FALSE(windows[2]->kickedMeAlert->ActiveSelf());
}

TEST_F(KickOutWindowTest, AKickFromAPlayerWhoIsNotTheMasterChangesNothing) {
    KickOutWindow& guestWindow = *windows[1];
    match.At(guest, [&] { guestWindow.OpenWindow(); });
    EXPECT_FALSE(guestWindow.window->ActiveSelf()) << "only the master client gets the list";
    // The guest aims at the master's own character, so a kick that got through would empty the
    // master's seat.
    const int masterView = master.LocalViewId();
    match.At(guest, [&] {
        guestWindow.OnKickBtnClick(masterView);
        // A client that skips the window and sends the call anyway.
        NetView::Find(2)->Rpc("KickPlayer", RpcTarget::All, masterView);
    });
    // Gives both attempts time to reach the other clients before checking that nothing came of
    // them.
    match.Steps(120);
    EXPECT_TRUE(InRoom(master));
    EXPECT_FALSE(windows[0]->kickedMeAlert->ActiveSelf());
    EXPECT_EQ(master.client->Net().CurrentRoom()->PlayerCount(), 3);
    EXPECT_EQ(master.client->SceneName(), "Dust");
}

} // namespace
} // namespace ruckus

/*
 * Runs the room browser and the create-game screen against a test server, with further clients
 * acting as hosts and guests. A test fills the lobby, opens the browser for its player, taps
 * through the screens and reads back rows, pages, panels and connection state. Server answers
 * arrive over later steps, so their effects are awaited with StepUntil, while purely local effects
 * are checked right after the tap. The last test covers the rules for room names and passwords
 * without a lobby.
 */
#include "LobbyRig.h"

#include "economy/StorageController.h"
#include "match/MultiplayerController.h"
#include "menus/AvaibleRoomRowItem.h"
#include "menus/EnterPasswordPanel.h"
#include "menus/GameConnectionScreen.h"
#include "menus/GameTypeSelectScreen.h"
#include "menus/MapItemButton.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

using test::LobbyRig;

class RoomBrowserTest : public ::testing::Test {
protected:
    /// The room as the given client's lobby list shows it; none when it is not listed.
    static std::optional<RoomInfo> Listed(test::RoomsRig::Client& client, const std::string& name) {
        const std::vector<RoomInfo>& rooms = client.Net().RoomList();
        const auto found =
            std::find_if(rooms.begin(), rooms.end(), [&](const RoomInfo& room) { return room.name == name; });
        // Returns a copy, so the caller's room stays valid when a later step changes the client's
        // list.
        return found != rooms.end() ? std::optional<RoomInfo>(*found) : std::nullopt;
    }

    // The order is needed: the player comes from the lobby, and the browser reference from the
    // player.
    LobbyRig lobby;
    LobbyRig::Player& player = lobby.AddPlayer("Player");
    GameConnectionScreen& browser = *player.browser;
};

TEST_F(RoomBrowserTest, WithNoRoomsThePageIsOneOfZeroAndTheEmptyListSaysSo) {
    lobby.OpenBrowser(player);
    EXPECT_EQ(player.RowCount(), 0);
    // The page index reads 1 even though the page count is 0, so the index never shows a page
    // zero.
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageIndex"), "1");
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageCount"), "0");
    EXPECT_TRUE(player.Shown(browser, "NoRooms"));
}

TEST_F(RoomBrowserTest, RoomsAreListedSeventeenToAPageWithTheirModeMapPlayersAndLock) {
    // Seventeen rooms fill one page exactly; the locked one added below is the eighteenth and
    // forces a second page with a single row.
    for (int index = 0; index < 17; ++index) {
        lobby.AddHost(fmt::format("Host{}", index), fmt::format("Room {:02}", index), GameMode::TeamFight,
                      10);
    }
    lobby.AddHost("Boss", "Secret", GameMode::PvPsandbox, 6, "sesame", MapID::City);
    lobby.OpenBrowser(player);
    EXPECT_FALSE(player.Shown(browser, "NoRooms"));
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageCount"), "2");
    EXPECT_EQ(player.RowCount(), 17);

    player.Tap(browser, "BottomBar/NextPage");
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageIndex"), "2");
    ASSERT_EQ(player.RowCount(), 1);
    // Holds for whichever room ended up on the second page, since each has just its host inside.
    EXPECT_EQ(browser.avaiableRoomsRowItems.front()->currentPlayersCount->text, "1");

    // From page 2 of 2 the next page is 1. A step back from page 1 does not wrap the other way but
    // stays there.
    player.Tap(browser, "BottomBar/NextPage");
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageIndex"), "1")
        << "beyond the last page wraps to the first";
    player.Tap(browser, "BottomBar/PrevPage");
    EXPECT_EQ(player.TextOf(browser, "BottomBar/PageIndex"), "1") << "below the first page stays there";
    EXPECT_EQ(player.RowCount(), 17);

    // Find the locked room on whichever page the server listed it.
    if (player.RowText("Secret", "Face/Mode").starts_with("<")) {
        player.Tap(browser, "BottomBar/NextPage");
    }
    EXPECT_EQ(player.RowText("Secret", "Face/Mode"), "PvPsandbox");
    EXPECT_EQ(player.RowText("Secret", "Face/Map"), "City");
    EXPECT_EQ(player.RowText("Secret", "Face/Max"), "6");
    // The lock must show on the Secret row and on no other row of the page, so both states are
    // checked by comparing with the title.
    for (const auto& row : browser.avaiableRoomsRowItems) {
        EXPECT_EQ(row->passswordLockImg->ActiveSelf(), row->roomName->text == "Secret")
            << row->roomName->text;
    }
}

TEST_F(RoomBrowserTest, AFullRoomIsListedOnlyInADevelopmentBuildAndCannotBeTapped) {
    // With one seat, the host alone fills the room, so it is left out and only the ten-seat room
    // gets a row.
    lobby.AddHost("Host", "Solo", GameMode::TeamFight, 1);
    lobby.AddHost("Other", "Open", GameMode::TeamFight, 10);
    lobby.OpenBrowser(player);
    EXPECT_EQ(player.RowCount(), 1);
    EXPECT_EQ(player.RowText("Solo", "Face/Current"), "<no row for Solo>");

    // Puts a storage controller with the development flag into the player's client; the refresh
    // that follows has the list built again under it.
    player.client->Do(
        [&] { GameObject::Create("Storage").AddComponent<StorageController>().isDevelopmentBuild = true; });
    player.Tap(browser, "TopBar/RefreshButton");
    lobby.Steps(5);
    ASSERT_EQ(player.RowCount(), 2);
    EXPECT_EQ(player.RowText("Solo", "Face/Current"), "1");
    // Looked up by title because the order of the rows is not something the test relies on.
    const auto solo = std::find_if(browser.avaiableRoomsRowItems.begin(), browser.avaiableRoomsRowItems.end(),
                                   [](const auto& row) { return row->roomName->text == "Solo"; });
    ASSERT_NE(solo, browser.avaiableRoomsRowItems.end());
    EXPECT_FALSE((*solo)->button->interactable);
}

// Our server refuses to make such a room, but a listing from another server may still carry one.
TEST_F(RoomBrowserTest, ARoomOfAModeThisGameDoesNotKnowReadsAQuestionMarkAndCannotBeJoined) {
    lobby.AddHost("Future", "Next version", GameMode::TeamFight, 10);
    lobby.OpenBrowser(player);
    ASSERT_EQ(player.RowCount(), 1);
    // A copy of the listed room is altered and handed to the row by hand. The server still holds
    // an ordinary team fight, so a join that slipped through could succeed and would be noticed.
    RoomInfo future = player.client->Net().RoomList().front();
    future.properties["mode"] = int32_t{99};
    player.client->Do([&] { browser.avaiableRoomsRowItems.front()->SetData(future); });
    EXPECT_EQ(player.RowText("Next version", "Face/Mode"), "?");
    EXPECT_FALSE(browser.avaiableRoomsRowItems.front()->button->interactable);
    // Calls the click handler directly, past the disabled button, to show that the handler refuses
    // the room as well.
    player.client->Do([&] { browser.OnAvaiableRoomRowClick(future); });
    // Thirty steps leave time for an unwanted join to show; the client must still be in the lobby
    // afterwards.
    lobby.Steps(30);
    EXPECT_FALSE(player.Shown(browser, "LoadingPanel"));
    EXPECT_EQ(player.client->Net().State(), ClientState::JoinedLobby);
}

TEST_F(RoomBrowserTest, ARoomThatFilledUpMeanwhileIsRefusedWithTheServersReasonAndThePlayerStays) {
    // Two seats: the host takes one, and the guest added below takes the other after the player's
    // list was fetched.
    lobby.AddHost("Host", "Duo", GameMode::TeamFight, 2);
    lobby.OpenBrowser(player);
    ASSERT_EQ(player.RowCount(), 1);
    lobby.AddGuest("Guest", "Duo");
    // The browser still shows the list from before the guest took the last seat.
    player.TapRow("Duo");
    // The loading panel appears with the tap itself, while the refusal has to come back from the
    // server and is awaited.
    EXPECT_TRUE(player.Shown(browser, "LoadingPanel"));
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(browser, "FailedToJoinRoomWindow"); }));
    EXPECT_EQ(player.TextOf(browser, "FailedToJoinRoomWindow/Face/Reason"), "Game full");
    EXPECT_FALSE(player.Shown(browser, "LoadingPanel"));
    EXPECT_EQ(player.client->SceneName(), "");
    // Refusal leaves the browser as the current screen, so the player can pick another room.
    EXPECT_EQ(player.screens->currentScreen.Get(), &browser);
    EXPECT_TRUE(lobby.StepUntil([&] { return !player.Shown(browser, "FailedToJoinRoomWindow"); }))
        << "the message goes after a moment";
    // The server paces its list pushes, so the new list may come a little later.
    EXPECT_TRUE(lobby.StepUntil([&] { return player.RowCount() == 0; }))
        << "the full room is no longer listed";
}

TEST_F(RoomBrowserTest, ALockedRoomTakesTheRightPasswordAndShowsTheServersReasonForAWrongOne) {
    lobby.AddHost("Host", "Secret <b>club</b>", GameMode::TeamFight, 10, "sesame");
    lobby.OpenBrowser(player);
    EXPECT_EQ(player.RowText("Secret <b>club</b>", "Face/Mode"), "TeamFight")
        << "the title is shown as typed";
    player.TapRow("Secret <b>club</b>");
    const std::string panel = "EnterPasswordPanel";
    ASSERT_TRUE(player.Shown(browser, panel));
    EXPECT_EQ(player.TextOf(browser, panel + "/Card/Face/RoomTitle"), "Secret <b>club</b>");

    // Differs from the real password only in its capital letter, so the refusal also shows that
    // case counts.
    player.Type(browser, panel + "/Card/Face/PassInput", "Sesame");
    player.Tap(browser, panel + "/Card/Face/Join");
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(browser, panel + "/Card/Face/Incorrect"); }));
    EXPECT_EQ(player.TextOf(browser, panel + "/Card/Face/Incorrect/Reason"), "Wrong password");
    EXPECT_TRUE(player.Shown(browser, panel)) << "the panel stays open for another try";
    EXPECT_FALSE(player.Shown(browser, "LoadingPanel"));
    EXPECT_FALSE(player.Shown(browser, "FailedToJoinRoomWindow"));
    // Six asterisks for the six letters typed: the entry is kept after the refusal but shown
    // masked.
    EXPECT_EQ(player.TextOf(browser, panel + "/Card/Face/PassInput/Face/Text"), "******");

    player.Type(browser, panel + "/Card/Face/PassInput", "sesame");
    player.Tap(browser, panel + "/Card/Face/Join");
    EXPECT_TRUE(lobby.StepUntil([&] { return player.client->SceneName() == "Dust"; }));
    // The host and the player who just got in.
    EXPECT_EQ(player.client->Net().CurrentRoom()->PlayerCount(), 2);
}

TEST_F(RoomBrowserTest, TheCreateGameScreenMakesTheRoomWithItsTitlePasswordPlayersModeAndMap) {
    // A second client stays in the lobby to see the room as the server lists it, because the
    // creating player moves on into the match.
    test::RoomsRig::Client& watcher = lobby.rig.AddClient("Watcher");
    watcher.Do([&] { watcher.rooms->ConnectToNetwork(); });
    lobby.OpenBrowser(player);
    player.Tap(browser, "BottomBar/CreateGame");
    GameTypeSelectScreen& create = *player.create;
    ASSERT_EQ(player.screens->currentScreen.Get(), &create);
    player.client->Do([] {
        EXPECT_EQ(MultiplayerController::gameType(), GameMode::Sandbox) << "the screen opens on the sandbox";
    });

    player.Tap(create, "ModePanel/TeamFight");
    EXPECT_TRUE(player.Shown(create, "ModePanel/TeamFight/Selected"));
    EXPECT_FALSE(player.Shown(create, "ModePanel/Sandbox/Selected"));
    ASSERT_EQ(create.mapItems.size(), 2u) << "the team-fight maps";
    // The second team-fight map is picked, which the scene name checked later shows to be City;
    // selecting it must also clear the mark on the first.
    player.client->Do([&] { create.mapItems[1]->GetGameObject().GetComponent<Button>()->Click(); });
    EXPECT_TRUE(create.mapItems[1]->IsSelected());
    EXPECT_FALSE(create.mapItems[0]->IsSelected());
    // Twelve presses are meant to run into the lower limit of 1. The three presses upward then
    // give 1 + 3 = 4, the maxPlayers expected in the listing.
    for (int press = 0; press < 12; ++press) {
        player.Tap(create, "Settings/Minus");
    }
    EXPECT_EQ(player.TextOf(create, "Settings/PlayersCount"), "1") << "never below one";
    for (int press = 0; press < 3; ++press) {
        player.Tap(create, "Settings/Plus");
    }
    // Longer than a title may be: the first 22 characters end after "in", which is the name the
    // watcher looks for.
    player.Type(create, "Settings/TitleInput", "Friday night rumble in the big city");
    player.Type(create, "Settings/PasswordInput", "sesame");
    player.Tap(create, "CreateButton");
    EXPECT_TRUE(lobby.StepUntil([&] { return player.client->SceneName() == "City"; }));

    // The listing reaches the watcher separately from the scene change, so it gets its own wait.
    EXPECT_TRUE(lobby.StepUntil([&] { return Listed(watcher, "Friday night rumble in").has_value(); }))
        << "the title is cut to 22 characters";
    const RoomInfo room = *Listed(watcher, "Friday night rumble in");
    EXPECT_EQ(room.maxPlayers, 4);
    EXPECT_TRUE(room.isLocked);
    EXPECT_EQ(room.properties.count("pass"), 0u) << "the password never leaves the server";
    // Mode and map are carried as int32_t numbers; std::get throws if another type is stored, and
    // at throws if the key is missing.
    EXPECT_EQ(std::get<int32_t>(room.properties.at("mode")), static_cast<int32_t>(GameMode::TeamFight));
    EXPECT_EQ(std::get<int32_t>(room.properties.at("map")), static_cast<int32_t>(MapID::City));
}

TEST_F(RoomBrowserTest, ATakenTitleIsRefusedWithTheServersReasonOnTheCreateGameScreen) {
    lobby.AddHost("Host", "Arena", GameMode::TeamFight, 10);
    lobby.OpenBrowser(player);
    player.Tap(browser, "BottomBar/CreateGame");
    GameTypeSelectScreen& create = *player.create;
    // The same title as the host's room, so the server is the one to refuse it.
    player.Type(create, "Settings/TitleInput", "Arena");
    player.Tap(create, "CreateButton");
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(create, "CreationFailedPanel"); }));
    EXPECT_EQ(player.TextOf(create, "CreationFailedPanel/Face/Reason"),
              "A room with that name exists already");
    EXPECT_EQ(player.screens->currentScreen.Get(), &create);
    EXPECT_EQ(player.client->SceneName(), "");
}

TEST_F(RoomBrowserTest, AConnectionLostWhileCreatingEndsTheLoadingAndSaysWhy) {
    lobby.OpenBrowser(player);
    player.Tap(browser, "BottomBar/CreateGame");
    GameTypeSelectScreen& create = *player.create;
    lobby.Steps(5);
    // The server goes away after the screen is open but before the button is tapped, so the
    // request is made on a connection that is already dying.
    lobby.rig.server.Shutdown();
    player.Tap(create, "CreateButton");
    // Checked right after the tap, so that its disappearance below proves that the failure ended
    // the loading.
    EXPECT_TRUE(player.screens->loadingIndicator->ActiveSelf());
    EXPECT_TRUE(lobby.StepUntil([&] { return player.Shown(create, "CreationFailedPanel"); }));
    EXPECT_FALSE(player.screens->loadingIndicator->ActiveSelf()) << "never a frozen screen";
    EXPECT_FALSE(player.TextOf(create, "CreationFailedPanel/Face/Reason").empty());
    EXPECT_EQ(player.screens->currentScreen.Get(), &create);
}

TEST(RoomNameTest, AnEmptyTitleNamesTheGameWithANumberAndALongOneIsCutByCharacters) {
    // Repeated 50 times because the number may differ from call to call; each must lie from 1 to
    // 9998.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const std::string name = GameTypeSelectScreen::RoomName("");
        ASSERT_TRUE(name.starts_with("Game")) << name;
        // Skips the four letters of "Game", which the assertion above has made certain are there.
        const int number = std::stoi(name.substr(4));
        EXPECT_GE(number, 1);
        EXPECT_LT(number, 9999);
    }
    // The expected name has 22 characters but 41 bytes in UTF-8, so a cut by bytes would end it
    // far too early. The next case shows that a line break is dropped, not replaced by a space.
    EXPECT_EQ(GameTypeSelectScreen::RoomName("Битва в большом городе ночью"), "Битва в большом городе");
    EXPECT_EQ(GameTypeSelectScreen::RoomName("Line\nbreak"), "Linebreak");
    std::string roosters;
    // Thirty characters of four bytes each make 120 bytes. The limit of 22 characters would still
    // leave 88, so the bound of 64 bytes decides here and keeps 16 whole characters.
    for (int index = 0; index < 30; ++index) {
        roosters += "\xF0\x9F\x90\x93";
    }
    EXPECT_EQ(GameTypeSelectScreen::RoomName(roosters).size(), 64u) << "within the wire's bound in bytes";
    // The password is cut after 16 characters, here in the middle of its third-last word.
    EXPECT_EQ(EnterPasswordPanel::BoundedPassword("a very long password of thirty"), "a very long pass");
}

} // namespace
} // namespace ruckus

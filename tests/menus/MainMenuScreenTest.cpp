/*
 * Drives a running main menu through its buttons and checks what follows: the screen shown, the
 * stored name, the game type, the opened link or the room joined. The base fixture builds a
 * temporary data folder and then a MenuRig on it; derived fixtures add a parameter, so one test
 * body runs once for each row of its table. Many results land in process-wide state such as
 * Settings, Network, DataModel and StorageController, so tests put the part they depend on in
 * place before they click. The last test plays against a real RoomServer on the loopback address,
 * giving server and client a turn in each step.
 */
#include "menus/MainMenuScreen.h"

#include "RoomServer.h"
#include "economy/StorageController.h"
#include "localization/LocalizatioManager.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/MenuRig.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "server/LoopbackRig.h"
#include "shared/EnumNames.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

// Gtest builds a new fixture for each test, so names stored and screens opened through one rig
// start again from this setup in the next test.
class MainMenuScreenTest : public ::testing::Test {
protected:
    InputField& NameField() const {
        return *rig.InMainMenu("LeftPanel/NameField").GetComponent<InputField>();
    }
    GameObject& NameHint() const { return rig.InMainMenu("LeftPanel/NameHint"); }
    // Asks the storage instead of the input field, so a test can compare what was saved with what
    // is shown.
    static std::string StoredName() { return StorageController::instance()->PlayerName(); }

    // Must stay above rig: members are built in this order and destroyed in reverse, so the folder
    // exists before the rig takes its path and is still there while the rig shuts down.
    test::TempDir data;
    // The setting goes in through the callback because the main menu is already up when the rig's
    // constructor returns; a test body would set it too late for the start.
    MenuRig rig{data.Path(), [] { Settings::SetInt("FirstLaunch", 0); }};
};

TEST_F(MainMenuScreenTest, TheMainMenuShowsTheVersionAndTheStoredName) {
    EXPECT_TRUE(rig.MainMenu().isActive);
    EXPECT_TRUE(rig.Screens().IsINMainMenu());
    EXPECT_EQ(rig.InMainMenu("Version").GetComponent<Text>()->text, "v" + Application::Version());
    EXPECT_EQ(NameField().GetText(), StoredName());
    EXPECT_FALSE(NameHint().ActiveSelf()) << "a chosen name needs no hint";
    EXPECT_FALSE(rig.InMainMenu("WelcomePanel").ActiveSelf()) << "only the first launch welcomes";
}

// The camera is a child of the anchor on the main menu, has no parent on the shop screen, and is a
// child of the anchor again after Back.
TEST_F(MainMenuScreenTest, TheMenuCameraRidesOnTheAnchorOfTheMainMenu) {
    const Transform& anchor = rig.Find("MenuWorld/CameraAnchor").GetTransform();
    // The reference is taken while the camera still hangs under the anchor. Once the shop opens
    // the camera has no parent, so this path would no longer lead to it.
    const Transform& camera = rig.Find("MenuWorld/CameraAnchor/MainCamera").GetTransform();
    EXPECT_NEAR((camera.Position() - anchor.Position()).Magnitude(), 0.0f, 1e-4f);
    rig.Click(rig.InMainMenu("RightPanel/ShopButton"));
    EXPECT_EQ(camera.Parent(), nullptr) << "other screens place the camera themselves";
    rig.Click(rig.Find("MenuCanvas/ShopScreen/BackButton"));
    EXPECT_EQ(camera.Parent(), &anchor);
}

// One row of the button table: the button under RightPanel, the screen it should open, and the
// path of the back button under MenuCanvas.
struct ScreenCase {
    std::string button;
    // A pointer to member, not a pointer to a screen: the table is filled before a test runs, when
    // there is no ScreenManager yet. The test applies it to the manager of its own rig.
    Ref<BaseScreen> ScreenManager::*screen;
    std::string backButton;
};

class MainMenuScreenButtonTest : public MainMenuScreenTest,
                                 public ::testing::WithParamInterface<ScreenCase> {};

// Clicked as a player clicks them: each button shows its screen over the hidden main menu, and
// the screen's back button returns.
TEST_P(MainMenuScreenButtonTest, EachScreenButtonShowsItsScreenAndBackReturns) {
    ScreenManager& screens = rig.Screens();
    BaseScreen* target = (screens.*GetParam().screen).Get();
    // Stops the test here, since target is dereferenced below.
    ASSERT_NE(target, nullptr);
    rig.Click(rig.InMainMenu("RightPanel/" + GetParam().button));
    EXPECT_EQ(screens.currentScreen.Get(), target);
    EXPECT_TRUE(target->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig.MainMenu().GetGameObject().ActiveSelf());
    rig.Click(rig.Find("MenuCanvas/" + GetParam().backButton));
    EXPECT_TRUE(screens.IsINMainMenu());
    EXPECT_FALSE(target->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rig.MainMenu().isActive);
}

// The Credits row, for example, clicks RightPanel/CreditsButton, expects currentScreen to equal
// the manager's Credits member, then clicks MenuCanvas/CreditsScreen/BackButton and expects the
// main menu.
INSTANTIATE_TEST_SUITE_P(
    Screens, MainMenuScreenButtonTest,
    ::testing::Values(
        ScreenCase{"ShopButton", &ScreenManager::shopScreen, "ShopScreen/BackButton"},
        ScreenCase{"GamblingButton", &ScreenManager::gamblingScreen, "GamblingScreen/BackButton"},
        ScreenCase{"SettingsButton", &ScreenManager::settingsScreen, "SettingsScreen/BackButton"},
        ScreenCase{"CreditsButton", &ScreenManager::Credits, "CreditsScreen/BackButton"}));

// The text handed to the main menu and the name that should be both stored and shown afterwards.
struct TypedName {
    std::string typed;
    std::string stored;
};

class MainMenuNameTest : public MainMenuScreenTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(MainMenuNameTest, TheNameFieldStoresAFittedNameAndAnEmptyOneKeepsTheStoredName) {
    // Gives the rejected rows a known name to fall back on: three spaces typed over KoKoKo must
    // leave KoKoKo.
    StorageController::instance()->SetPlayerName("KoKoKo");
    // Calls the handler directly, past the field and its own limit, so the cutting and cleaning
    // seen here is the work of the main menu.
    rig.MainMenu().OnEndNameInputEdit(GetParam().typed);
    EXPECT_EQ(StoredName(), GetParam().stored);
    EXPECT_EQ(NameField().GetText(), GetParam().stored) << "the field shows the stored name";
}

// Thirteen characters are kept, counted as characters and not bytes: the Cyrillic row keeps twelve
// letters and a space, which is 25 bytes in UTF-8. Outer spaces go, a line break vanishes without
// leaving a space, and "<" turns into U+2039 so that the name can't open a text tag. In the colour
// row that sign takes one of the thirteen places, so the cut falls before the last 0.
INSTANTIATE_TEST_SUITE_P(Names, MainMenuNameTest,
                         ::testing::Values(TypedName{"Bob", "Bob"}, TypedName{"", "KoKoKo"},
                                           TypedName{"   ", "KoKoKo"}, TypedName{"  Bob  ", "Bob"},
                                           TypedName{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLM"},
                                           TypedName{"Директор курятника", "Директор куря"},
                                           TypedName{"<color=#FF0000>Red", "\u2039color=#FF000"},
                                           TypedName{"Two\nlines", "Twolines"}));

// A typed name goes through the field, as the player types it: the limit of the field and the
// main menu's rules meet.
TEST_F(MainMenuScreenTest, ANameTypedIntoTheFieldIsStored) {
    rig.Click(rig.InMainMenu("LeftPanel/NameField"));
    // Submitting means something only while the field is being edited, so the click has to have
    // started that first.
    ASSERT_TRUE(NameField().IsEditing());
    NameField().Submit("Kira the Brave Hen");
    // The typed name has 18 characters; the first 13 end after the "v" of Brave.
    EXPECT_EQ(StoredName(), "Kira the Brav");
}

// Builds its own rig instead of using the fixture, because the stored name has to be in the
// settings before the menu starts. The name "Player" is treated as not yet chosen: the field shows
// it, yet the hint stays.
TEST(MainMenuStoredNameTest, AStoredNamePlayerKeepsTheHintWhileTheFieldShowsIt) {
    test::TempDir data;
    MenuRig rig(data.Path(), [] {
        Settings::SetInt("FirstLaunch", 0);
        Settings::SetString("PlayerName", "Player");
    });
    EXPECT_TRUE(rig.InMainMenu("LeftPanel/NameHint").ActiveSelf());
    EXPECT_EQ(rig.InMainMenu("LeftPanel/NameField").GetComponent<InputField>()->GetText(), "Player");
}

TEST(MainMenuStoredNameTest, AStoredNameOfTwentyCharactersIsCutToThirteenAndStored) {
    test::TempDir data;
    MenuRig rig(data.Path(), [] {
        Settings::SetInt("FirstLaunch", 0);
        Settings::SetString("PlayerName", "Петушок Генерал КоКо");
    });
    // Reads the setting itself, which shows that the start of the menu wrote the shortened name
    // back and did not just display it: "Петушок" is 7 characters, the space makes 8, and "Генер"
    // makes 13.
    EXPECT_EQ(Settings::GetString("PlayerName"), "Петушок Генер");
    EXPECT_EQ(rig.InMainMenu("LeftPanel/NameField").GetComponent<InputField>()->GetText(), "Петушок Генер");
}

// A quick play button under LeftPanel, the mode it should set, and the map expected from the
// catalogue of OneMapPerRule.
struct QuickPlayCase {
    std::string button;
    GameMode mode;
    MapID map;
};

class MainMenuQuickPlayTest : public MainMenuScreenTest, public ::testing::WithParamInterface<QuickPlayCase> {
protected:
    /// One map for each rule, so the map shows which rule chose it.
    void OneMapPerRule() const {
        // A reference to the shared catalogue, not a copy: clearing it replaces the maps that the
        // room code will choose from.
        std::vector<Map>& maps = DataModel::instance()->Maps;
        maps.clear();
        // Adds a map with the given id and sets the one flag that the pointer to member names.
        const auto add = [&maps](MapID id, bool Map::*flag) {
            Map& map = maps.emplace_back();
            map.mapID = id;
            map.*flag = true;
        };
        add(MapID::Dust, &Map::teamFightCompatible);
        add(MapID::Battle, &Map::BattleRoyale_PvPCompatible);
        // City and Polygon are decoys. If a grenade or rocket battle chose by the flag of its own
        // mode, it would land on one of them and not on Battle, and its row would fail.
        add(MapID::City, &Map::BattleGrdCompatible);
        add(MapID::Polygon, &Map::RPGBattleCompatible);
        add(MapID::BattleHouseZombie, &Map::zombieApocalypseCompatible);
    }
};

TEST_P(MainMenuQuickPlayTest, AQuickPlayConnectsInItsModeOnTheMapOfItsRule) {
    // Has to come before the click, since the click chooses the map from the catalogue as it
    // stands then.
    OneMapPerRule();
    // The offline room answers at once and opens no socket.
    Network::SetOfflineMode(true);
    rig.MainMenu().autoJoinGameAfterConnection = false;
    rig.Click(rig.InMainMenu("LeftPanel/" + GetParam().button));
    EXPECT_EQ(MultiplayerController::gameType(), GetParam().mode);
    EXPECT_EQ(rig.Rooms().selectedMapID, GetParam().map);
}

// The battle-royale, grenade and rocket battles all play on a map of the battle royale.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MainMenuQuickPlayTest,
    ::testing::Values(QuickPlayCase{"TeamFightButton", GameMode::TeamFight, MapID::Dust},
                      QuickPlayCase{"BattleRoyaleButton", GameMode::BattleRoyalePvP, MapID::Battle},
                      QuickPlayCase{"BattleGrdButton", GameMode::BattleGrd, MapID::Battle},
                      QuickPlayCase{"RPGBattleButton", GameMode::RPGBattle, MapID::Battle},
                      QuickPlayCase{"ZombieApocalypseButton", GameMode::ZombieApocalypse,
                                    MapID::BattleHouseZombie}));

TEST_F(MainMenuScreenTest, AConnectionFailureHidesTheLoadingAndSaysSoUntilOk) {
    GameObject& loading = rig.Find("MenuCanvas/LoadingIndicator");
    GameObject& failed = rig.InMainMenu("ConnectionFailedPanel");
    MainMenuScreen& menu = rig.MainMenu();
    // Marks the menu as waiting for a quick play. Without this flag the same event shows no panel,
    // as the next test checks.
    menu.autoJoinGameAfterConnection = true;
    // Puts the indicator up first, so that finding it hidden later proves the failure handler took
    // it down.
    rig.Screens().ShowLoading(true);
    // Raising the event by hand takes the place of a connection that really fails, so the test
    // needs neither a server nor a timeout.
    rig.Rooms().ConnectionFailed.Raise();
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_TRUE(failed.ActiveSelf());
    // Compared through the localization key and not a fixed text, so the check holds in whichever
    // language is active.
    EXPECT_EQ(rig.InMainMenu("ConnectionFailedPanel/Board/Message").GetComponent<Text>()->text,
              LocalizatioManager::GetStringByKey("menu_connection_failed"));
    rig.Click(rig.InMainMenu("ConnectionFailedPanel/Board/OkButton"));
    EXPECT_FALSE(failed.ActiveSelf());
    EXPECT_TRUE(rig.Screens().IsINMainMenu());
}

TEST_F(MainMenuScreenTest, AFailureOutsideAQuickPlayShowsNoMessage) {
    rig.Rooms().ConnectionFailed.Raise();
    EXPECT_FALSE(rig.InMainMenu("ConnectionFailedPanel").ActiveSelf());
}

TEST_F(MainMenuScreenTest, TheCancelOfTheLoadingIndicatorStopsTheWait) {
    Network::SetOfflineMode(true);
    rig.Rooms().ConnectToNetwork();
    // Without this check the last line could pass for a client that had never begun to connect.
    ASSERT_NE(Network::Client().State(), ClientState::Disconnected);
    rig.Screens().ShowLoading(true);
    rig.Click(rig.Find("MenuCanvas/LoadingIndicator/Board/CancelButton"));
    EXPECT_FALSE(rig.Find("MenuCanvas/LoadingIndicator").ActiveSelf());
    EXPECT_EQ(Network::Client().State(), ClientState::Disconnected);
}

// A link button under RightPanel and its address. When url is empty, the test expects the Android
// address of the DataModel, which it reads at run time because the table is filled before the
// model is ready.
struct LinkCase {
    std::string button;
    std::string url;
};

class MainMenuLinkTest : public MainMenuScreenTest, public ::testing::WithParamInterface<LinkCase> {};

// A desktop is neither an Android phone nor an iPhone: the rate button opens the Android store.
TEST_P(MainMenuLinkTest, EachLinkButtonOpensItsConfiguredLink) {
    const std::string expected =
        GetParam().url.empty() ? DataModel::instance()->gameUrlAndroid : GetParam().url;
    // The expected address depends on the platform, so the test stops if it runs as something
    // other than a desktop.
    ASSERT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    rig.Click(rig.InMainMenu("RightPanel/" + GetParam().button));
    EXPECT_EQ(Application::LastOpenedURL(), expected);
}

INSTANTIATE_TEST_SUITE_P(Links, MainMenuLinkTest,
                         ::testing::Values(LinkCase{"ChannelButton", "https://t.me/ruckus_game"},
                                           LinkCase{"CommunityButton", "https://vk.com/ruckus_game"},
                                           LinkCase{"RateButton", ""}));

TEST_F(MainMenuScreenTest, TheMultiplayerButtonsOpenTheRoomBrowserInTheirMode) {
    rig.Click(rig.InMainMenu("RightPanel/OnlineBoard/ZombieMultiplayerButton"));
    EXPECT_EQ(MultiplayerController::gameType(), GameMode::ZombieApocalypse);
    EXPECT_EQ(rig.Screens().currentScreen, rig.Screens().gameConnectionScreen);
    // The room browser connects at once; the player stops the wait, then goes back.
    rig.Click(rig.Find("MenuCanvas/LoadingIndicator/Board/CancelButton"));
    rig.Click(rig.Find("MenuCanvas/GameConnectionScreen/TopBar/BackButton"));
    rig.Click(rig.InMainMenu("RightPanel/OnlineBoard/MultiplayerButton"));
    EXPECT_EQ(MultiplayerController::gameType(), GameMode::TeamFight);
    // The map is judged by its flag and not by a fixed id, so the catalogue may offer several maps
    // for a team fight. The id is printed if the check fails.
    const MapID map = rig.Rooms().selectedMapID;
    const Map* chosen = DataModel::instance()->GetMap(map);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->teamFightCompatible) << static_cast<int>(map);
}

TEST_F(MainMenuScreenTest, OfflineFightReachesAMatchInTovelHouse) {
    rig.Click(rig.InMainMenu("RightPanel/OfflineFightButton"));
    // One step back from the mode the panel opens with gives Sandbox, which the game type below
    // confirms.
    rig.Click(rig.InMainMenu("OfflinePanel/Board/ModePreviousMode"));
    rig.Click(rig.InMainMenu("OfflinePanel/Board/StartButton"));
    EXPECT_TRUE(Network::OfflineMode());
    EXPECT_EQ(MultiplayerController::gameType(), GameMode::Sandbox);
    ASSERT_NE(Network::Client().CurrentRoom(), nullptr);
    EXPECT_EQ(Network::Client().CurrentRoom()->name, "OfflineRoom");
    // The scene and the character need some frames to appear. The loop ends as soon as the local
    // player exists and gives up after 120 frames, so a match that never starts fails the checks
    // below instead of hanging.
    for (int frame = 0; frame < 120 && GameController::LocalPlayer() == nullptr; ++frame) {
        rig.Frames(1);
    }
    EXPECT_EQ(rig.engine.ActiveScene().Name(), "TovelHouse");
    EXPECT_NE(GameController::LocalPlayer(), nullptr) << "the player's character is in the match";
}

TEST_F(MainMenuScreenTest, ShowingTheMainMenuAgainLeavesOfflineMode) {
    rig.Click(rig.InMainMenu("RightPanel/SettingsButton"));
    // Set while the settings screen is open, so only the return to the main menu can have cleared
    // it.
    Network::SetOfflineMode(true);
    rig.Click(rig.Find("MenuCanvas/SettingsScreen/BackButton"));
    EXPECT_FALSE(Network::OfflineMode()) << "the next quick play reaches the room server";
}

// The whole way from the button to the map, through a real room server: the loading indicator
// shows while the client connects, joins the lobby and, with no room of the mode open, makes one
// on the battle royale's map, whose scene then loads.
TEST(MainMenuRoomServerTest, AGrenadeBattleQuickPlayMakesARoomOfItsModeOnABattleRoyaleMap) {
    // Declared before the rig, so the server is destroyed after the client that talks to it.
    RoomServer server(LoopbackRig::TestOptions());
    // The server must be started before the rig is built, because the rig's callback reads its
    // port.
    ASSERT_TRUE(server.Start());
    test::TempDir data;
    MenuRig rig(data.Path(), [&server] {
        Settings::SetInt("FirstLaunch", 0);
        Network::SetServer(ServerAddress{"127.0.0.1", server.Port()});
    });
    rig.Click(rig.InMainMenu("LeftPanel/BattleGrdButton"));
    EXPECT_TRUE(rig.Find("MenuCanvas/LoadingIndicator").ActiveSelf());
    // The server is serviced and then the menu runs a frame, so messages can pass both ways as the
    // steps repeat.
    const auto step = [&] {
        server.Service(1);
        rig.Frames(1);
    };
    ASSERT_TRUE(test::StepUntil([] { return GameController::instance() != nullptr; }, step, 600));
    const NetRoom* room = Network::Client().CurrentRoom();
    ASSERT_NE(room, nullptr);
    // The room properties are variants: the test reads "mode" and "map" as int32_t, and std::get
    // throws if one was stored with another type.
    EXPECT_EQ(std::get<int32_t>(room->properties.at("mode")), static_cast<int32_t>(GameMode::BattleGrd));
    const auto map = static_cast<MapID>(std::get<int32_t>(room->properties.at("map")));
    ASSERT_NE(DataModel::instance()->GetMap(map), nullptr);
    EXPECT_TRUE(DataModel::instance()->GetMap(map)->BattleRoyale_PvPCompatible);
    EXPECT_EQ(rig.engine.ActiveScene().Name(), EnumName(map));
}

} // namespace
} // namespace ruckus

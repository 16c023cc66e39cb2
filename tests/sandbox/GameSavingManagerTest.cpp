/*
 * Tests saved sandbox maps from their text format up to the screen that lists and loads them.
 * Write turns a scene name, a title and object records into text, SaveGameInPrefs stores that text
 * for the title, and AddNewGameTitle puts the title on the list the screen shows. Read and
 * GetSavedGame go the other way and return nothing for text they cannot use. Some tests call these
 * functions directly or inside a GameRun, while others start the game at its menu, press a row and
 * run frames until the map starts. The data folder carries the settings from one start to the
 * next.
 */
#include "sandbox/GameSavingManager.h"

#include "localization/LocalizatioManager.h"
#include "match/GameController.h"
#include "match/GameMessageLogger.h"
#include "menus/MenuRig.h"
#include "menus/OfflineMatchPanel.h"
#include "menus/ScreenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Text.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/LoadSavedGameScreen.h"
#include "sandbox/SaveGamePanel.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// One run of the game with the shipped content on a profile kept in a data folder; a new run
/// of the same folder is a restart.
class GameRun {
public:
    explicit GameRun(const test::TempDir& data)
        : engine({.name = "saves", .dataDir = data.Path(), .contentDir = RUCKUS_SOURCE_DIR "/content"}) {}

    Engine engine;
    // Declared after the engine it refers to, so it is built second and destroyed first.
    EngineScope scope{engine};
};

class GameSavingManagerTest : public ::testing::Test {
protected:
    GameSavingManagerTest() { Log::SetPrintLevel(LogType::Error); }
    // The level is set through a static call, not on one engine, so it is put back for the tests
    // that run afterwards.
    ~GameSavingManagerTest() override { Log::SetPrintLevel(LogType::Info); }

    /// The game started on the profile in data, at its main menu; a second start is a restart.
    std::unique_ptr<test::MenuRig> StartGame() const {
        return std::make_unique<test::MenuRig>(data.Path(), [] { Settings::SetInt("FirstLaunch", 0); });
    }

    /// The saved-games screen, opened from the offline entry of the main menu as a player does.
    static LoadSavedGameScreen& OpenSavedGames(test::MenuRig& rig) {
        rig.Click(rig.InMainMenu("RightPanel/OfflineFightButton"));
        rig.Click(rig.InMainMenu("OfflinePanel/Board/SavedGamesButton"));
        auto* screen = dynamic_cast<LoadSavedGameScreen*>(rig.Screens().loadSavedGameScreen.Get());
        EXPECT_TRUE(screen != nullptr && screen->GetGameObject().ActiveInHierarchy());
        return *screen;
    }

    /// What the label shows, when it is drawn.
    static std::string Shown(const Text* label) {
        // A label without a RectTransform, outside a canvas, inactive or disabled gives an empty
        // string. A comparison with the expected text therefore also fails when the text is set
        // but the label is hidden.
        const RectTransform* rect = label != nullptr ? label->GetComponent<RectTransform>() : nullptr;
        return rect != nullptr && RectUtil::RootCanvas(*rect) != nullptr && label->IsActiveAndEnabled()
                   ? label->text
                   : std::string();
    }

    /// The titles the screen's rows show.
    static std::vector<std::string> RowTitles(const LoadSavedGameScreen& screen) {
        std::vector<std::string> titles;
        for (const Ref<GameObject>& row : screen.rows) {
            // Child 0 of a row is its title label; child 1 is the button that deletes the saved
            // map.
            titles.push_back(Shown(row->GetTransform().GetChild(0)->GetComponent<Text>()));
        }
        return titles;
    }

    /// Presses the row of the title on the screen; false when there is none.
    static bool PressRow(test::MenuRig& rig, const LoadSavedGameScreen& screen, const std::string& title) {
        const std::vector<std::string> titles = RowTitles(screen);
        const auto found = std::find(titles.begin(), titles.end(), title);
        if (found == titles.end()) {
            return false;
        }
        // Titles were collected in row order, so the index found there also picks the row. If a
        // title is listed twice, the first row is pressed.
        rig.Click(*screen.rows[static_cast<size_t>(found - titles.begin())]);
        return true;
    }

    /// Frames until the map scene has started with its restored objects (none when the map
    /// never comes); the objects have not moved yet.
    static std::vector<InventoryObject*> UntilMapStarts(test::MenuRig& rig, const std::string& map) {
        // Gives up after 600 frames. The scene name and the GameController both have to be there
        // before the objects are collected. A map without objects also returns an empty list, but
        // only a timeout records a failure.
        for (int frame = 0; frame < 600; ++frame) {
            rig.Frames(1);
            if (rig.engine.ActiveScene().Name() == map && GameController::instance() != nullptr) {
                return Object::FindObjectsOfType<InventoryObject>();
            }
        }
        ADD_FAILURE() << map << " did not start";
        return {};
    }

    // Belongs to the fixture, so it outlives the games a test starts in its body, and a second
    // start finds what the first one stored.
    test::TempDir data;
};

TEST(SavedGameText, IsWrittenPieceByPieceWithEveryRecordEndingInAComma) {
    // The id comes before the category here, while the text puts the category first: {2, 0}
    // becomes "catId": 0 and "id": 2. Angles are brought into 0 up to 360, so -90 is written as
    // 270 and 360 as 0.
    const std::vector<SavedItem> items{{2, 0, "Crate", {12.5f, 90.0f, 1e-5f}, {0.0f, -90.0f, 360.0f}},
                                       {0, 7, "Burger", {-3.0f, 0.0f, 1234567.0f}, {45.5f, 0.0f, 0.0f}}};
    EXPECT_EQ(GameSavingManager::Write("TovelHouse", "Base", items),
              "{ \"scene_name\": \"TovelHouse\",\"custom_game_title\": \"Base\",\"objects\": ["
              "{\"catId\": 0,\"id\": 2,\"prefab\": \"Crate\",\"px\": 12.5,\"py\": 90,\"pz\": 1E-05,"
              "\"rx\": 0,\"ry\": 270,\"rz\": 0},"
              "{\"catId\": 7,\"id\": 0,\"prefab\": \"Burger\",\"px\": -3,\"py\": 0,\"pz\": 1234567,"
              "\"rx\": 45.5,\"ry\": 0,\"rz\": 0},]}");
    // The comma belongs to each record, so an empty list has none.
    EXPECT_EQ(GameSavingManager::Write("TovelHouse", "Base", {}),
              "{ \"scene_name\": \"TovelHouse\",\"custom_game_title\": \"Base\",\"objects\": []}");
}

TEST(SavedGameText, EscapesQuotesAndBackslashesAndWritesNoNumberThatIsNone) {
    // JSON has no literal for NaN, so the writer has to put 0 in its place to keep the text
    // readable.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string text =
        GameSavingManager::Write("TovelHouse", "say \"hi\" \\ <b>", {{0, 0, "Crate", {nan, 1.0f, 2.0f}, {}}});
    EXPECT_NE(text.find("\"custom_game_title\": \"say \\\"hi\\\" \\\\ <b>\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"px\": 0,"), std::string::npos) << text;
}

TEST_F(GameSavingManagerTest, TheWritersTextReadsBackWithEveryObjectAndUnusableRecordsAreLeftOut) {
    // Read leaves out records whose template does not exist, so this test needs a run with the
    // shipped content, unlike the tests that only write.
    GameRun run(data);
    const std::vector<SavedItem> items{{1, 0, "Crate", {1.0f, 2.0f, 3.0f}, {0.0f, 270.0f, 0.0f}},
                                       {0, 3, "Chicken", {-4.25f, 0.5f, 8.0f}, {10.0f, 20.0f, 30.0f}}};
    // Kept modifiable because more records are inserted later, two characters before the end. That
    // is just ahead of the closing "]}" and after the comma of the last record.
    std::string text = GameSavingManager::Write("TovelHouse", "Base", items);
    const std::optional<SavedGameInfo> info = GameSavingManager::Read(text);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->sceneName, "TovelHouse");
    EXPECT_EQ(info->gameTitle, "Base");
    ASSERT_TRUE(info->items.has_value());
    ASSERT_EQ(info->items->size(), 2u);
    EXPECT_EQ((*info->items)[1]._prefabName, "Chicken");
    EXPECT_EQ((*info->items)[1].categoryId, 3);
    EXPECT_FLOAT_EQ((*info->items)[1].pos.x, -4.25f);
    EXPECT_FLOAT_EQ((*info->items)[0].rot.y, 270.0f);

    // A template that no longer exists, a path for a template name, and missing keys (which read
    // as 0 and as empty).
    text.insert(text.size() - 2, "{\"catId\": 0,\"id\": 0,\"prefab\": \"Gone\",\"px\": 1},"
                                 "{\"catId\": 0,\"id\": 0,\"prefab\": \"../Inventory/Props/Crate\"},"
                                 "{\"catId\": 300,\"prefab\": \"Crate\"},");
    const std::optional<SavedGameInfo> mixed = GameSavingManager::Read(text);
    ASSERT_TRUE(mixed.has_value());
    // Of the three added records, "Gone" and the path are left out. The third stays without
    // position or id, which makes 2 + 1 = 3 items, and its category 300 is reduced to 44.
    EXPECT_EQ(mixed->skippedRecords, 2);
    ASSERT_EQ(mixed->items->size(), 3u);
    EXPECT_EQ(mixed->items->back().categoryId, 300 & 0xFF) << "reduced to its low 8 bits";
    EXPECT_EQ(mixed->items->back().pos, Vector3::Zero);
}

TEST_F(GameSavingManagerTest, ACorruptSavedGameIsRefusedAndTheOthersStillLoad) {
    const std::unique_ptr<test::MenuRig> rig = StartGame();
    GameSavingManager::SaveGameInPrefs("good", GameSavingManager::Write("TovelHouse", "good", {}));
    GameSavingManager::AddNewGameTitle("good");
    // Cut short, no JSON, no object, empty, and a number beyond any float.
    for (const char* corrupt :
         {"{ \"scene_name\": \"TovelHouse\", \"objects\": [", "not json", "[1, 2]", "",
          "{ \"scene_name\": \"TovelHouse\",\"objects\": [{\"prefab\": \"Crate\",\"px\": 1e999},]}"}) {
        // Each text replaces the one before it under the same title. After the loop "bad" holds
        // the last one, with the number 1e999, and that is the one the screen meets below.
        GameSavingManager::SaveGameInPrefs("bad", corrupt);
        EXPECT_FALSE(GameSavingManager::GetSavedGame("bad").has_value()) << corrupt;
    }
    GameSavingManager::AddNewGameTitle("bad");
    // A readable text that names no map.
    GameSavingManager::SaveGameInPrefs("nowhere", GameSavingManager::Write("Atlantis", "nowhere", {}));
    GameSavingManager::AddNewGameTitle("nowhere");
    EXPECT_FALSE(GameSavingManager::GetSavedGame("never saved").has_value());
    const std::optional<SavedGameInfo> good = GameSavingManager::GetSavedGame("good");
    ASSERT_TRUE(good.has_value());
    // The list of objects is present but empty, which is a valid map and not a refused one.
    EXPECT_TRUE(good->items->empty());

    // On the screen each refused map says so, stays in the menu, and the good one still plays.
    LoadSavedGameScreen& screen = OpenSavedGames(*rig);
    ASSERT_EQ(RowTitles(screen), (std::vector<std::string>{"good", "bad", "nowhere"}));
    for (const char* refused : {"bad", "nowhere"}) {
        // Cleared so that the message of the previous refused row cannot satisfy the check for
        // this one.
        screen.messageLabel->text.clear();
        ASSERT_TRUE(PressRow(*rig, screen, refused));
        // Leaves time for a scene change to show before the scene name is compared.
        rig->Frames(2);
        EXPECT_EQ(Shown(screen.messageLabel.Get()), LocalizatioManager::GetStringByKey("sb_load_failed"))
            << refused;
        EXPECT_EQ(rig->engine.ActiveScene().Name(), "MainMenu") << refused;
        EXPECT_TRUE(screen.GetGameObject().ActiveInHierarchy()) << refused;
    }
    // The loop compares the label with a lookup of the same key, which would agree on any wording,
    // so the wording itself is checked here.
    EXPECT_EQ(LocalizatioManager::GetStringByKey("sb_load_failed"), "This saved map cannot be loaded");
    ASSERT_TRUE(PressRow(*rig, screen, "good"));
    // UntilMapStarts records a failure on a timeout, so an empty result without one means the map
    // started with no objects.
    EXPECT_TRUE(UntilMapStarts(*rig, "TovelHouse").empty());
}

TEST_F(GameSavingManagerTest, TitlesAreListedInSavingOrderAndDeletingOneLeavesTheRest) {
    GameRun run(data);
    GameSavingManager::AddNewGameTitle("first");
    GameSavingManager::AddNewGameTitle("second");
    EXPECT_EQ(Settings::GetString("all_game_titles"), "first|||second");
    GameSavingManager::AddNewGameTitle("first");
    // Saving a title again adds a second entry instead of moving or replacing the first.
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"first", "second", "first"}));
    Settings::SetString("first", "{}");
    // Removes both entries of "first" along with its stored text, so only "second" is left.
    GameSavingManager::RemoveGame("first");
    EXPECT_EQ(Settings::GetString("all_game_titles"), "second");
    EXPECT_FALSE(Settings::HasKey("first"));
    // Leading, trailing and doubled separators produce empty entries, and the list has to skip
    // them.
    Settings::SetString("all_game_titles", "|||a||||||b|||");
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"a", "b"}));
}

TEST(SavedGameTitle, IsTheTypedTextAndTheTimeOnATwelveHourClock) {
    std::tm afternoon{};
    afternoon.tm_hour = 15;
    afternoon.tm_min = 7;
    afternoon.tm_sec = 45;
    // Hour 15 is shown as 03, with two digits and no mark for morning or afternoon.
    EXPECT_EQ(SaveGamePanel::TitleFor("Base", afternoon), "Base game_03:07:45");
    // A zeroed time has hour 0, which a twelve-hour clock shows as 12. The empty typed text leaves
    // just the leading space before "game_".
    std::tm midnight{};
    EXPECT_EQ(SaveGamePanel::TitleFor("", midnight), " game_12:00:00");
}

TEST(SavedGameTitle, KeepsMarkupAndBarsButNoControlCharacters) {
    EXPECT_EQ(GameSavingManager::SafeTitle("<b>town</b>"), "<b>town</b>");
    EXPECT_EQ(GameSavingManager::SafeTitle("a|||b"), "a|||b");
    EXPECT_EQ(GameSavingManager::SafeTitle("line\nbreak\t"), "linebreak");
    // The StoredBar sequence is dropped from a title, whereas typed bars are kept.
    EXPECT_EQ(GameSavingManager::SafeTitle("a" + std::string(GameSavingManager::StoredBar) + "b"), "ab");
}

TEST_F(GameSavingManagerTest, AnyTitleComesBackAsTypedAndTheListKeepsItsFormat) {
    const std::unique_ptr<test::MenuRig> rig = StartGame();
    // Several of these contain the list separator "|||" or end in bars, so joining them unchanged
    // would split them in the wrong places.
    const std::vector<std::string> typed{"a|||b", "|||", "<b>town</b> <color=#FF0000>red", "plain", "a|b||"};
    for (const std::string& title : typed) {
        GameSavingManager::SaveGameInPrefs(title, GameSavingManager::Write("TovelHouse", title, {}));
        GameSavingManager::AddNewGameTitle(title);
    }
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), typed);
    for (const std::string& title : typed) {
        const std::optional<SavedGameInfo> info = GameSavingManager::GetSavedGame(title);
        ASSERT_TRUE(info.has_value()) << title;
        EXPECT_EQ(info->gameTitle, title);
    }
    // The list key still splits at "|||" into one entry a title, and a title without a bar
    // stands in it as typed.
    const std::string stored = Settings::GetString("all_game_titles");
    // A bar left at the edge of a title would touch a separator and make a run of four or more.
    EXPECT_EQ(stored.find("||||"), std::string::npos) << "no title adds a bar to a separator";
    EXPECT_NE(stored.find("|||plain|||"), std::string::npos) << stored;
    // A title without bars is its own settings key.
    EXPECT_TRUE(Settings::HasKey("plain"));

    // The screen shows each title as typed, markup as text, and deleting one leaves the rest.
    LoadSavedGameScreen& screen = OpenSavedGames(*rig);
    EXPECT_EQ(RowTitles(screen), typed);
    for (const Ref<GameObject>& row : screen.rows) {
        EXPECT_FALSE(row->GetTransform().GetChild(0)->GetComponent<Text>()->richText);
    }
    // Presses the delete button of the first row, "a|||b". The next title, "|||", has to keep both
    // its entry and its text.
    rig->Click(screen.rows[0]->GetTransform().GetChild(1)->GetGameObject());
    EXPECT_EQ(RowTitles(screen), std::vector<std::string>(typed.begin() + 1, typed.end()));
    EXPECT_FALSE(GameSavingManager::GetSavedGame("a|||b").has_value());
    EXPECT_TRUE(GameSavingManager::GetSavedGame("|||").has_value());
}

TEST_F(GameSavingManagerTest, AListStoredBeforeTitlesKeptTheirBarsStillReads) {
    GameRun run(data);
    // Titles were once stored as they stood, "a|||b" cut down to "a||b".
    Settings::SetString("all_game_titles", "old town|||a||b|||x|y");
    for (const char* title : {"old town", "a||b", "x|y"}) {
        // Writes directly under the bare title, without SaveGameInPrefs, to reproduce the older
        // layout in which a title with bars was its own key.
        Settings::SetString(title, GameSavingManager::Write("TovelHouse", title, {}));
    }
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"old town", "a||b", "x|y"}));
    for (const char* title : {"old town", "a||b", "x|y"}) {
        const std::optional<SavedGameInfo> info = GameSavingManager::GetSavedGame(title);
        ASSERT_TRUE(info.has_value()) << title;
        EXPECT_EQ(info->gameTitle, title);
    }
    // Removal has to find the old entry and the old key too, although both contain bars as they
    // stand.
    GameSavingManager::RemoveGame("a||b");
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"old town", "x|y"}));
    EXPECT_FALSE(Settings::HasKey("a||b"));
    // A new save beside them lists after them.
    GameSavingManager::AddNewGameTitle("new|||one");
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(),
              (std::vector<std::string>{"old town", "x|y", "new|||one"}));
}

TEST_F(GameSavingManagerTest, AMapOfAHundredObjectsComesBackInTheSamePlacesAfterARestart) {
    const std::string title = "Town game_01:02:03";
    std::vector<std::pair<std::string, Vector3>> placed;
    {
        // The inner block destroys this game before the second one starts on the same folder,
        // which is what makes it a restart.
        const std::unique_ptr<test::MenuRig> first = StartGame();
        OfflineMatchPanel::StartOfflineMatch(GameMode::Sandbox, MapID::TovelHouse);
        UntilMapStarts(*first, "TovelHouse");
        // High above the house, apart, so nothing they meet moves them before the save.
        for (int index = 0; index < 100; ++index) {
            // After the Jeep and the Chicken, odd indexes are crates and even ones wall blocks.
            const char* prefab = index == 0   ? "Jeep"
                                 : index == 1 ? "Chicken"
                                 : index % 2  ? "Crate"
                                              : "WallBlock";
            // Places a grid of 10 by 10, with each object slightly higher than the last. Index 57
            // has column 7 and row 5: x = 7 * 6.123 - 30 = 12.861, y = 60.57 and z = 5 * 6.377 -
            // 30 = 1.885.
            const Vector3 position{static_cast<float>(index % 10) * 6.123f - 30.0f, 60.0f + 0.01f * index,
                                   static_cast<float>(index / 10) * 6.377f - 30.0f};
            GameObject* object =
                Network::Instantiate(prefab, position, Quaternion::Euler(0, index * 7.3f, 0), 0);
            ASSERT_NE(object, nullptr) << prefab;
            placed.emplace_back(prefab, position);
        }
        // No frame runs between placing and saving, so the stored positions are the ones recorded
        // in placed.
        GameSavingManager::SaveCurrentGameWithName(title);
    }
    const std::unique_ptr<test::MenuRig> second = StartGame();
    LoadSavedGameScreen& screen = OpenSavedGames(*second);
    ASSERT_EQ(RowTitles(screen), std::vector<std::string>{title});
    ASSERT_TRUE(PressRow(*second, screen, title));
    const std::vector<InventoryObject*> restored = UntilMapStarts(*second, "TovelHouse");
    ASSERT_EQ(restored.size(), 100u);
    // Pairs restored and placed objects by index, so the test also depends on saving and loading
    // keeping the order of creation.
    for (size_t index = 0; index < restored.size(); ++index) {
        const auto& [prefab, position] = placed[index];
        EXPECT_EQ(restored[index]->prefabName(), prefab);
        EXPECT_LT(Vector3::Distance(restored[index]->GetTransform().Position(), position), 0.01f) << index;
        // Compares orientations and not raw angles, because saved angles are wrapped: index 99 was
        // turned by 722.7 degrees, which is the same as 2.7.
        EXPECT_LT(Quaternion::Angle(restored[index]->GetTransform().Rotation(),
                                    Quaternion::Euler(0, static_cast<float>(index) * 7.3f, 0)),
                  0.1f)
            << index;
    }
    // Gives a message about left-out objects the same three frames to appear as the test below,
    // where one is expected.
    second->Frames(3);
    ASSERT_NE(GameMessageLogger::instance(), nullptr);
    EXPECT_EQ(Shown(GameMessageLogger::instance()->messageText.Get()), "") << "nothing was left out";
}

TEST_F(GameSavingManagerTest, AMapThatLoadsWithObjectsLeftOutSaysSoOnScreen) {
    // The map name also serves as the title. Both cases share one data folder, so the second finds
    // two rows and picks its own by title.
    struct Case {
        const char* map;
        std::vector<SavedItem> items;
        size_t restored;
    };
    // Polygon takes 20 objects; a template that no longer exists is left out anywhere.
    const std::vector<SavedItem> crates(25, SavedItem{0, 0, "Crate", {0.0f, 60.0f, 0.0f}, {}});
    // The first case has 25 crates for a map that takes 20, so five are left out; in the second
    // one of two records has no template.
    for (const Case& loaded :
         {Case{"Polygon", crates, 20},
          Case{"TovelHouse", {{0, 0, "Crate", {0.0f, 60.0f, 0.0f}, {}}, {0, 0, "Gone", {}, {}}}, 1}}) {
        {
            // Storing a map needs no menu, so a plain run is enough. It ends with this block,
            // before the full game starts on the same folder.
            GameRun first(data);
            GameSavingManager::SaveGameInPrefs(
                loaded.map, GameSavingManager::Write(loaded.map, loaded.map, loaded.items));
            GameSavingManager::AddNewGameTitle(loaded.map);
        }
        const std::unique_ptr<test::MenuRig> rig = StartGame();
        LoadSavedGameScreen& screen = OpenSavedGames(*rig);
        ASSERT_TRUE(PressRow(*rig, screen, loaded.map));
        EXPECT_EQ(UntilMapStarts(*rig, loaded.map).size(), loaded.restored);
        rig->Frames(3);
        const GameMessageLogger* messages = GameMessageLogger::instance();
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(Shown(messages->messageText.Get()), LocalizatioManager::GetStringByKey("sb_load_trimmed"))
            << loaded.map;
        // The comparison above would also hold if the label were hidden and the key had no text,
        // so the message must not be empty.
        EXPECT_FALSE(Shown(messages->messageText.Get()).empty());
    }
}

} // namespace
} // namespace ruckus

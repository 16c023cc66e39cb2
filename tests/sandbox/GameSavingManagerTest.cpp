#include "sandbox/GameSavingManager.h"

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/services/Settings.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/SaveGamePanel.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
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
    EngineScope scope{engine};
};

class GameSavingManagerTest : public ::testing::Test {
protected:
    GameSavingManagerTest() { Log::SetPrintLevel(LogType::Error); }
    ~GameSavingManagerTest() override { Log::SetPrintLevel(LogType::Info); }

    test::TempDir data;
};

TEST(SavedGameText, IsWrittenPieceByPieceWithEveryRecordEndingInAComma) {
    const std::vector<SavedItem> items{{2, 0, "Crate", {12.5f, 90.0f, 1e-5f}, {0.0f, -90.0f, 360.0f}},
                                       {0, 7, "Burger", {-3.0f, 0.0f, 1234567.0f}, {45.5f, 0.0f, 0.0f}}};
    EXPECT_EQ(GameSavingManager::Write("TovelHouse", "Base", items),
              "{ \"scene_name\": \"TovelHouse\",\"custom_game_title\": \"Base\",\"objects\": ["
              "{\"catId\": 0,\"id\": 2,\"prefab\": \"Crate\",\"px\": 12.5,\"py\": 90,\"pz\": 1E-05,"
              "\"rx\": 0,\"ry\": 270,\"rz\": 0},"
              "{\"catId\": 7,\"id\": 0,\"prefab\": \"Burger\",\"px\": -3,\"py\": 0,\"pz\": 1234567,"
              "\"rx\": 45.5,\"ry\": 0,\"rz\": 0},]}");
    EXPECT_EQ(GameSavingManager::Write("TovelHouse", "Base", {}),
              "{ \"scene_name\": \"TovelHouse\",\"custom_game_title\": \"Base\",\"objects\": []}");
}

TEST(SavedGameText, EscapesQuotesAndBackslashesAndWritesNoNumberThatIsNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string text =
        GameSavingManager::Write("TovelHouse", "say \"hi\" \\ <b>", {{0, 0, "Crate", {nan, 1.0f, 2.0f}, {}}});
    EXPECT_NE(text.find("\"custom_game_title\": \"say \\\"hi\\\" \\\\ <b>\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"px\": 0,"), std::string::npos) << text;
}

TEST_F(GameSavingManagerTest, TheWritersTextReadsBackWithEveryObjectAndUnusableRecordsAreLeftOut) {
    GameRun run(data);
    const std::vector<SavedItem> items{{1, 0, "Crate", {1.0f, 2.0f, 3.0f}, {0.0f, 270.0f, 0.0f}},
                                       {0, 3, "Chicken", {-4.25f, 0.5f, 8.0f}, {10.0f, 20.0f, 30.0f}}};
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
    EXPECT_EQ(mixed->skippedRecords, 2);
    ASSERT_EQ(mixed->items->size(), 3u);
    EXPECT_EQ(mixed->items->back().categoryId, 300 & 0xFF) << "reduced to its low 8 bits";
    EXPECT_EQ(mixed->items->back().pos, Vector3::Zero);
}

TEST_F(GameSavingManagerTest, ACorruptSavedGameIsRefusedAndTheOthersStillLoad) {
    GameRun run(data);
    GameSavingManager::SaveGameInPrefs("good", GameSavingManager::Write("TovelHouse", "good", {}));
    GameSavingManager::AddNewGameTitle("good");
    // Cut short, no JSON, no object, empty, and a number beyond any float.
    for (const char* corrupt :
         {"{ \"scene_name\": \"TovelHouse\", \"objects\": [", "not json", "[1, 2]", "",
          "{ \"scene_name\": \"TovelHouse\",\"objects\": [{\"prefab\": \"Crate\",\"px\": 1e999},]}"}) {
        GameSavingManager::SaveGameInPrefs("bad", corrupt);
        GameSavingManager::AddNewGameTitle("bad");
        EXPECT_FALSE(GameSavingManager::GetSavedGame("bad").has_value()) << corrupt;
    }
    EXPECT_FALSE(GameSavingManager::GetSavedGame("never saved").has_value());
    const std::optional<SavedGameInfo> good = GameSavingManager::GetSavedGame("good");
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(good->items->empty());
}

TEST_F(GameSavingManagerTest, TitlesAreListedInSavingOrderAndDeletingOneLeavesTheRest) {
    GameRun run(data);
    GameSavingManager::AddNewGameTitle("first");
    GameSavingManager::AddNewGameTitle("second");
    EXPECT_EQ(Settings::GetString("all_game_titles"), "first|||second");
    GameSavingManager::AddNewGameTitle("first");
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"first", "second", "first"}));
    Settings::SetString("first", "{}");
    GameSavingManager::RemoveGame("first");
    EXPECT_EQ(Settings::GetString("all_game_titles"), "second");
    EXPECT_FALSE(Settings::HasKey("first"));
    Settings::SetString("all_game_titles", "|||a||||||b|||");
    EXPECT_EQ(GameSavingManager::GetSavedGamesList(), (std::vector<std::string>{"a", "b"}));
}

TEST(SavedGameTitle, IsTheTypedTextAndTheTimeOnATwelveHourClock) {
    std::tm afternoon{};
    afternoon.tm_hour = 15;
    afternoon.tm_min = 7;
    afternoon.tm_sec = 45;
    EXPECT_EQ(SaveGamePanel::TitleFor("Base", afternoon), "Base game_03:07:45");
    std::tm midnight{};
    EXPECT_EQ(SaveGamePanel::TitleFor("", midnight), " game_12:00:00");
}

TEST(SavedGameTitle, KeepsMarkupButNeitherTheListSeparatorNorControlCharacters) {
    EXPECT_EQ(GameSavingManager::SafeTitle("<b>town</b>"), "<b>town</b>");
    EXPECT_EQ(GameSavingManager::SafeTitle("a|||b"), "a||b");
    EXPECT_EQ(GameSavingManager::SafeTitle("a||||||b"), "a||b");
    EXPECT_EQ(GameSavingManager::SafeTitle("line\nbreak\t"), "linebreak");
}

TEST_F(GameSavingManagerTest, AMapOfAHundredObjectsComesBackInTheSamePlacesAfterARestart) {
    const std::string title = "Town game_01:02:03";
    std::map<int, std::pair<std::string, Vector3>> placed;
    {
        GameRun first(data);
        Network::SetOfflineMode(true);
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
        first.engine.Step(0.02f);
        for (int index = 0; index < 100; ++index) {
            const char* prefab = index == 0   ? "Jeep"
                                 : index == 1 ? "Chicken"
                                 : index % 2  ? "Crate"
                                              : "WallBlock";
            const Vector3 position{static_cast<float>(index % 10) * 4.123f - 20.0f, 0.5f + 0.01f * index,
                                   static_cast<float>(index / 10) * 5.377f};
            GameObject* object =
                Network::Instantiate(prefab, position, Quaternion::Euler(0, index * 7.3f, 0), 0);
            ASSERT_NE(object, nullptr) << prefab;
            placed[index] = {prefab, position};
        }
        GameSavingManager::SaveCurrentGameWithName(title);
    }
    GameRun second(data);
    ASSERT_EQ(GameSavingManager::GetSavedGamesList(), std::vector<std::string>{title});
    std::optional<SavedGameInfo> info = GameSavingManager::GetSavedGame(title);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->items->size(), 100u);
    GameController::gameConfigData().savedGame = *info;
    Network::SetOfflineMode(true);
    Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    second.engine.Step(0.02f);
    GameObject& controller = GameObject::Create("GameController");
    controller.AddComponent<GameController>();
    const std::vector<InventoryObject*> restored = Object::FindObjectsOfType<InventoryObject>();
    ASSERT_EQ(restored.size(), 100u);
    for (size_t index = 0; index < restored.size(); ++index) {
        const auto& [prefab, position] = placed[static_cast<int>(index)];
        EXPECT_EQ(restored[index]->prefabName(), prefab);
        EXPECT_LT(Vector3::Distance(restored[index]->GetTransform().Position(), position), 0.01f) << index;
        EXPECT_LT(Quaternion::Angle(restored[index]->GetTransform().Rotation(),
                                    Quaternion::Euler(0, static_cast<float>(index) * 7.3f, 0)),
                  0.1f)
            << index;
    }
}

} // namespace
} // namespace ruckus

/*
 * Checks how StorageController turns player data into stored settings: defaults written at the
 * start, values made on first use, a one-time nickname migration and keys composed from ids. No
 * scene or menu is loaded; the fixture supplies an engine, and a controller is added to a bare
 * object. Many tests go round the controller and read the raw keys, because those names and
 * encodings must stay readable for existing profiles. What the start should find has to be stored
 * before MakeStorage() is called.
 */
#include "economy/StorageController.h"
#include "economy/ShopItem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace ruckus {
namespace {

class StorageControllerTest : public ::testing::Test {
protected:
    StorageController& MakeStorage() {
        auto& storage = GameObject::Create("Storage").AddComponent<StorageController>();
        // One frame at 60 per second lets the controller start, which writes the launch defaults
        // and migrates the nickname. Without it those tests would read untouched settings.
        engine.Step(1.0f / 60.0f);
        return storage;
    }

    // A new engine for each test, as the framework builds the fixture anew each time.
    Engine engine{{.name = "storage-test"}};
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(StorageControllerTest, FreshProfileFixesItsDefaultNameAndIds) {
    // Set before the first read of the name, since the language decides which list it is drawn
    // from.
    Application::SetSystemLanguage(SystemLanguage::English);
    auto& storage = MakeStorage();
    const std::string name = storage.PlayerName();
    EXPECT_TRUE(Contains(storage.RandomNamesEN, name)) << name;
    // The name is drawn at random but only once: a second read, and the nickname, must give the
    // same one.
    EXPECT_EQ(storage.PlayerName(), name);
    EXPECT_EQ(storage.PlayerNickname(), name);
    const std::string deviceId = storage.DeviceId();
    // 32 hexadecimal digits in lower case and without dashes; the player id falls back to this
    // value when none is stored.
    EXPECT_EQ(deviceId.size(), 32u);
    EXPECT_TRUE(std::all_of(deviceId.begin(), deviceId.end(),
                            [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    EXPECT_EQ(storage.PlayerId(), deviceId);
}

// Every installation runs the same seeded game draws; the default name must not be one of them,
// or every new player is called the same.
TEST(StorageControllerNamesTest, FreshProfilesOnDifferentDevicesGetDifferentNames) {
    std::set<std::string> names;
    for (int device = 0; device < 20; ++device) {
        // A new installation: an engine of its own, which starts its game draws afresh.
        auto engine = std::make_unique<Engine>(EngineConfig{.name = "device-" + std::to_string(device)});
        const EngineScope scope(*engine);
        Application::SetSystemLanguage(SystemLanguage::English);
        auto& storage = GameObject::Create("Storage").AddComponent<StorageController>();
        // Read without stepping a frame, so the name has to be available before the controller has
        // started.
        names.insert(storage.PlayerName());
        engine.reset();
    }
    // The names come from a limited list, so repeats among 20 devices are fine. Only the same name
    // on all of them fails.
    EXPECT_GE(names.size(), 2u);
}

TEST_F(StorageControllerTest, RussianSystemGetsARussianDefaultName) {
    Application::SetSystemLanguage(SystemLanguage::Russian);
    auto& storage = MakeStorage();
    EXPECT_TRUE(Contains(storage.RandomNamesRU, storage.PlayerName()));
    Application::SetSystemLanguage(SystemLanguage::English);
}

TEST_F(StorageControllerTest, StartStoresTheLaunchDefaults) {
    MakeStorage();
    EXPECT_EQ(Settings::GetInt("IsVibroAllowed"), 1);
    EXPECT_EQ(Settings::GetString("SelectedArenaId"), "Location1");
}

TEST_F(StorageControllerTest, StartKeepsAStoredVibrationChoice) {
    // 0 is also what GetInt gives for a missing key, so the start has to ask whether the key
    // exists; going by the value would turn vibration on again.
    Settings::SetInt("IsVibroAllowed", 0);
    MakeStorage();
    EXPECT_EQ(Settings::GetInt("IsVibroAllowed"), 0);
}

TEST_F(StorageControllerTest, NicknameMigrationMovesTheBracketedIdOut) {
    // The text between the brackets, "x7", becomes the player id, and the rest loses its outer
    // spaces and becomes "Bob".
    Settings::SetString("PlayerNickname", "  [x7]  Bob ");
    MakeStorage();
    EXPECT_EQ(Settings::GetString("PlayerId"), "x7");
    EXPECT_EQ(Settings::GetString("PlayerNickname"), "Bob");
    EXPECT_EQ(Settings::GetInt("ResetPlayerIdFromNicknameOnce"), 1);

    // The flag is already 1, so this second nickname is not taken apart and the id stays "x7"
    // instead of turning into "y8".
    Settings::SetString("PlayerNickname", "[y8] Ann");
    StorageController::instance()->TryFixPlayerIdFromNicknameOnce();
    EXPECT_EQ(Settings::GetString("PlayerId"), "x7");
}

TEST_F(StorageControllerTest, NicknameMigrationLeavesOtherNicknamesForLater) {
    // An empty id, no brackets, a missing closing bracket and an empty nickname. None yields an
    // id, and the flag stays 0 so that a later nickname can still be migrated.
    for (const char* nickname : {"[]Bob", "Bob", "[x7 Bob", ""}) {
        // Clears the settings so that no case passes or fails on what the one before it stored.
        Settings::DeleteAll();
        Settings::SetString("PlayerNickname", nickname);
        GameObject::Create("Probe").AddComponent<StorageController>().TryFixPlayerIdFromNicknameOnce();
        EXPECT_FALSE(Settings::HasKey("PlayerId")) << nickname;
        EXPECT_EQ(Settings::GetInt("ResetPlayerIdFromNicknameOnce"), 0) << nickname;
    }
}

TEST_F(StorageControllerTest, FirstLaunchFlagIsStoredInverted) {
    auto& storage = MakeStorage();
    // The key is missing in a fresh profile and reads as 0, which inverted means a first launch.
    // That is why no default has to be written.
    EXPECT_TRUE(storage.IsFirstLaunch());
    storage.SetIsFirstLaunch(false);
    EXPECT_EQ(Settings::GetInt("IsFirstLaunch"), 1);
    EXPECT_FALSE(storage.IsFirstLaunch());
}

TEST_F(StorageControllerTest, SurvivalScoreKeepsTheBest) {
    auto& storage = MakeStorage();
    storage.SetSurvivalScore(7);
    // A lower score after a higher one must be ignored, not stored as the latest.
    storage.SetSurvivalScore(5);
    EXPECT_EQ(storage.survivalScore(), 7);
}

TEST_F(StorageControllerTest, ComposedKeysJoinIdAndSuffix) {
    auto& storage = MakeStorage();
    storage.SetPlayerSelectedGun("Hen", "AK47");
    StorageController::SetGunUpgradeLevel("AK47", 2);
    // The key is the id followed by a suffix: "Hen" gives Hen_gun and "AK47" gives AK47_level.
    // Changing a suffix would orphan the values already stored.
    EXPECT_EQ(Settings::GetString("Hen_gun"), "AK47");
    EXPECT_EQ(Settings::GetInt("AK47_level"), 2);
    EXPECT_EQ(storage.GetPlayerSelectedGun("Hen"), "AK47");
    storage.IncreaseWinsCount();
    storage.IncreaseWinsCount();
    EXPECT_EQ(Settings::GetInt("mult_score"), 2);
}

TEST_F(StorageControllerTest, SecondCopyRemovesItself) {
    auto& first = MakeStorage();
    GameObject& secondObject = GameObject::Create("Storage2");
    secondObject.AddComponent<StorageController>();
    // The copy goes only when a frame runs. The test looks it up by name afterwards and keeps no
    // reference to it, as the object is destroyed by then.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(StorageController::instance(), &first);
    EXPECT_EQ(GameObject::Find("Storage2"), nullptr);
}

TEST_F(StorageControllerTest, FreeShopItemIsOwnedWithoutItsKey) {
    auto& item = GameObject::Create("Item").AddComponent<ShopItem>();
    item.id = "Cap";
    EXPECT_FALSE(item.IsBought());
    item.isFreeGood = true;
    EXPECT_TRUE(item.IsBought());
    // Being free is answered from the item's own flag and leaves no key behind, so an item that
    // stops being free is not owned by accident.
    EXPECT_FALSE(Settings::HasKey("Cap_"));
    // Switched off again so that the last check rests on the stored key alone, which is the id
    // with an underscore added.
    item.isFreeGood = false;
    item.SetIsBought(true);
    EXPECT_EQ(Settings::GetInt("Cap_"), 1);
    EXPECT_TRUE(item.IsBought());
}

} // namespace
} // namespace ruckus

/*
 * Checks the game's catalogue: experience levels, maps per mode, team looks, and the start-up that
 * loads shop items and then raises PrefabsLoaded. Level functions are static and read the stored
 * experience, so those tests need no catalogue object. The others fill the catalogue's lists first
 * and then call Finish, which runs the frames in which start-up sorts the maps, picks the first
 * character and raises the event.
 */
#include "match/DataModel.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace ruckus {
namespace {

// flag is a pointer to one of Map's bool members, so the caller names the mode flag to switch on;
// with the default null no flag is touched.
Map MakeMap(MapID id, int order, bool Map::*flag = nullptr) {
    Map map;
    map.mapID = id;
    map.order = order;
    if (flag != nullptr) {
        map.*flag = true;
    }
    return map;
}

TEST(DataModelLevelsTest, ThresholdsAreTenPlusThirtyPerLevel) {
    const auto& levels = DataModel::ExpThresholds();
    ASSERT_EQ(levels.size(), 199u);
    for (size_t k = 0; k < levels.size(); ++k) {
        // The first threshold is 10 and the last, at k = 198, is 10 + 30 * 198 = 5950.
        EXPECT_EQ(levels[k], 10 + 30 * static_cast<int>(k));
    }
}

TEST(DataModelLevelsTest, LevelFollowsStoredExperience) {
    Engine engine({.name = "levels"});
    struct Case {
        int exp;
        int level;
        int maxExp;
    };
    // Levels count from 1 and a threshold still belongs to its own level: 10 points are level 1,
    // 11 are level 2 with 40 as the next limit. Beyond 5950 the level stays at 199.
    for (const Case& c : {Case{0, 1, 10}, Case{10, 1, 10}, Case{11, 2, 40}, Case{40, 2, 40}, Case{41, 3, 70},
                          Case{5950, 199, 5950}, Case{100000, 199, 5950}}) {
        Settings::SetInt("PlayerExp", c.exp);
        EXPECT_EQ(DataModel::PlayerLevelIndex(), c.level) << c.exp;
        EXPECT_EQ(DataModel::CurrentLevelMaxExp(), c.maxExp) << c.exp;
    }
}

TEST(DataModelLevelsTest, AddExpSaturates) {
    Engine engine({.name = "exp"});
    DataModel::AddExp(5);
    DataModel::AddExp(7);
    EXPECT_EQ(DataModel::PlayerExp(), 12);
    // 12 plus the largest int would overflow, so the sum has to stop at that largest value.
    DataModel::AddExp(std::numeric_limits<int>::max());
    EXPECT_EQ(DataModel::PlayerExp(), std::numeric_limits<int>::max());
}

class DataModelTest : public ::testing::Test {
protected:
    DataModelTest() {
        storage = &GameObject::Create("Storage").AddComponent<StorageController>();
        catalogue = &GameObject::Create("Catalogue").AddComponent<DataModel>();
    }

    /// Adds a template with a shop item to a catalogue list.
    void AddShopTemplate(std::vector<TemplateRef>& list, const std::string& id) {
        // The list size makes the name unique within a list: two AK47 items become "List0/AK47"
        // and "List1/AK47". The duplicate test needs two files with one id.
        const std::string name = fmt::format("List{}/{}", list.size(), id);
        content.Write(
            "templates/" + name + ".json",
            fmt::format(R"({{"name": "{}", "components": [{{"type": "ShopItem", "id": "{}"}}]}})", id, id));
        list.emplace_back(name);
    }

    void Finish() {
        // Subscribes before the frames run, or the event would be missed. Lists must be filled
        // before this call.
        loadedSub = DataModel::PrefabsLoaded().Add([this] { ++loaded; });
        engine.RunFrames(3, 1.0f / 60.0f);
    }

    // Declared before engine because engine takes its path; it is also destroyed after engine.
    test::TempDir content;
    Engine engine{{.name = "catalogue-test", .contentDir = content.Path()}};
    StorageController* storage = nullptr;
    DataModel* catalogue = nullptr;
    int loaded = 0;
    Subscription loadedSub;
};

TEST_F(DataModelTest, RandomMapTakesTheHighestOrderWithTheModesFlag) {
    catalogue->Maps = {MakeMap(MapID::City, 50, &Map::PvPCompatible),
                       MakeMap(MapID::Dust, 100, &Map::PvPCompatible),
                       MakeMap(MapID::TovelHouse, 10, &Map::sandboxCompatible),
                       MakeMap(MapID::Polygon, 20, &Map::sandboxCompatible)};
    // Index 0 is City only until Finish sorts the maps by falling order. The flag does not help
    // City: CaptureFlag still gets Dust, which has the higher order among the PvP maps.
    catalogue->Maps[0].captureFlagCompatible = true;
    Finish();
    EXPECT_EQ(catalogue->Maps.front().mapID, MapID::Dust);
    EXPECT_EQ(catalogue->GetRandomMap(GameMode::Sandbox), MapID::Polygon);
    EXPECT_EQ(catalogue->GetRandomMap(GameMode::CaptureFlag), MapID::Dust);
    EXPECT_EQ(catalogue->GetRandomMap(GameMode::ZombieSurvival), MapID::Dust);
}

TEST_F(DataModelTest, RandomMapFallsBackToFreeForAllWhereTheTableSays) {
    catalogue->Maps = {MakeMap(MapID::City, 50, &Map::PvPCompatible),
                       MakeMap(MapID::Bhop, 90, &Map::BHopCompatible)};
    Finish();
    for (GameMode mode :
         {GameMode::Sandbox, GameMode::ZombieApocalypse, GameMode::ShotgunsOnly, GameMode::Survival}) {
        // Bhop has the higher order, 90 against 50, but lacks the PvP flag, so the fallback passes
        // over it.
        EXPECT_EQ(catalogue->GetRandomMap(mode), MapID::City) << static_cast<int>(mode);
    }
    EXPECT_EQ(catalogue->GetRandomMap(GameMode::BHop), MapID::Bhop);
}

TEST_F(DataModelTest, MapForModePrefersAnExplicitListing) {
    catalogue->Maps = {MakeMap(MapID::City, 50, &Map::PvPCompatible),
                       MakeMap(MapID::Dust, 100, &Map::PvPCompatible)};
    // The listing beats the order: City at 50 wins over Dust at 100. TeamFight is listed nowhere
    // and goes through GetRandomMap.
    catalogue->Maps[0].compModes = {GameMode::PvPsandbox};
    Finish();
    EXPECT_EQ(catalogue->GetMapForMode(GameMode::PvPsandbox), MapID::City);
    EXPECT_EQ(catalogue->GetMapForMode(GameMode::TeamFight), catalogue->GetRandomMap(GameMode::TeamFight));
}

TEST_F(DataModelTest, GetMapFindsZombieOnlyMaps) {
    catalogue->Maps = {MakeMap(MapID::Dust, 100, &Map::PvPCompatible)};
    catalogue->ZombieMaps = {MakeMap(MapID::Survival, 1)};
    EXPECT_EQ(catalogue->GetMap(MapID::Survival)->mapID, MapID::Survival);
    EXPECT_EQ(catalogue->GetMap(MapID::City), nullptr);
}

TEST_F(DataModelTest, TeamColoursAndIcons) {
    catalogue->teamA_Color = Color(0.2f, 0.6f, 1.0f);
    catalogue->teamA_Icon = "teamA.png";
    EXPECT_FLOAT_EQ(catalogue->TeamColor(TeamID::TeamA).g, 0.6f);
    const Color none = catalogue->TeamColor(TeamID::None);
    // White with full alpha: four channels of 1 add up to 4.
    EXPECT_FLOAT_EQ(none.r + none.g + none.b + none.a, 4.0f);
    EXPECT_EQ(catalogue->TeamIcon(TeamID::None), "");
    EXPECT_EQ(catalogue->TeamIcon(TeamID::TeamA), "teamA.png");
}

TEST_F(DataModelTest, StartUpRaisesPrefabsLoadedOnceAndSurvivesSceneLoads) {
    catalogue->Maps = {MakeMap(MapID::Dust, 100, &Map::PvPCompatible)};
    Finish();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(DataModel::isPrefabsLoaded());
    EXPECT_EQ(DataModel::instance(), catalogue);
    EXPECT_TRUE(DataModel::isAndroid());
    EXPECT_FALSE(DataModel::isIOS());

    auto& second = GameObject::Create("Catalogue2").AddComponent<DataModel>();
    // second is read before the next frames, because they remove the extra catalogue and its
    // object.
    EXPECT_EQ(second.playerExpLevels.size(), 199u);
    engine.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(DataModel::instance(), catalogue);
    EXPECT_EQ(GameObject::Find("Catalogue2"), nullptr);
}

TEST_F(DataModelTest, FirstLaunchSelectsTheFirstCharacterOnce) {
    AddShopTemplate(catalogue->Players, "Rooster");
    AddShopTemplate(catalogue->Players, "Hen");
    Finish();
    EXPECT_EQ(storage->SelectedPlayer(), "Rooster");
    EXPECT_FALSE(storage->IsFirstLaunch());
    // An empty id is accepted and gives Rooster, here both the first and the selected character;
    // an unknown id gives null.
    EXPECT_EQ(catalogue->GetPlayerId("")->GetComponent<ShopItem>()->id, "Rooster");
    EXPECT_EQ(catalogue->GetPlayerId("Hen")->GetComponent<ShopItem>()->id, "Hen");
    EXPECT_EQ(catalogue->GetPlayerId("Ninja"), nullptr);
}

TEST_F(DataModelTest, LaterLaunchesKeepTheSelection) {
    AddShopTemplate(catalogue->Players, "Rooster");
    storage->SetIsFirstLaunch(false);
    // Hen is not in the catalogue, yet start-up leaves a stored selection as it is.
    storage->SetSelectedPlayer("Hen");
    Finish();
    EXPECT_EQ(storage->SelectedPlayer(), "Hen");
}

TEST_F(DataModelTest, DuplicateWeaponIdStopsTheStartUp) {
    AddShopTemplate(catalogue->Weapons, "AK47");
    AddShopTemplate(catalogue->Weapons, "AK47");
    Finish();
    // The event is held back altogether, so code waiting for PrefabsLoaded does not run with an
    // ambiguous id.
    EXPECT_EQ(loaded, 0);
}

TEST_F(DataModelTest, WeaponIndexAndOwnedWeapons) {
    AddShopTemplate(catalogue->Weapons, "Pistol");
    AddShopTemplate(catalogue->Weapons, "AK47");
    // Changes the loaded template in memory, not its file. A free item counts as owned without a
    // purchase, which is why only Pistol is returned below.
    catalogue->Weapons[0].GetComponent<ShopItem>()->isFreeGood = true;
    Finish();
    EXPECT_EQ(catalogue->GetWeaponById("AK47"), catalogue->Weapons[1].Get());
    EXPECT_EQ(catalogue->GetWeaponById("RPG"), nullptr);
    EXPECT_EQ(catalogue->GetBoughtWeapons(), std::vector<GameObject*>{catalogue->Weapons[0].Get()});
}

} // namespace
} // namespace ruckus

/*
 * Checks that the shipped content fits the classes that use it. An engine is opened on the source
 * tree's content folder, then templates are loaded one by one or a whole map is run for two
 * frames, and components, kinds and counts are compared. Problems met while loading gather in the
 * ContentLibrary, so several tests end by asserting that its error list is empty.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "weapons/AmmoGenerator.h"
#include "weapons/ArmGrenade.h"
#include "weapons/ArmGrenadeLauncher.h"
#include "weapons/ExplodableObject.h"
#include "weapons/FlameThrowerGun.h"
#include "weapons/GrenadeGun.h"
#include "weapons/GroundMine.h"
#include "weapons/LootBox.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruckus {
namespace {

class ProjectileContent : public ::testing::Test {
protected:
    ProjectileContent() { Log::SetPrintLevel(LogType::Error); }

    // Turns the errors into text so that a failed check can print what went wrong and not just
    // that the list was not empty.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& error : ContentLibrary::Current().Errors()) {
            lines.push_back(error.ToString());
        }
        return lines;
    }

    // The path comes from the source directory, so the tests do not depend on the folder they are
    // started in.
    Engine engine{
        {.name = "projectile content", .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"}};
};

TEST_F(ProjectileContent, EveryTemplateOfTheProjectilesEffectsPropsAndPickupsLoads) {
    const std::filesystem::path templates =
        std::filesystem::path(RUCKUS_SOURCE_DIR) / "content" / "templates";
    int loaded = 0;
    // The iterator throws if one of these folders does not exist, so renaming a folder fails the
    // test instead of skipping it.
    for (const char* folder : {"Projectiles", "Effects", "Props", "Pickups"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(templates / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            // Resources expects a path below templates, without extension and with forward
            // slashes: templates/Props/LootBox.json becomes Props/LootBox.
            std::string name =
                std::filesystem::relative(entry.path(), templates).replace_extension().generic_string();
            EXPECT_NE(Resources::Load(name), nullptr) << name;
            ++loaded;
        }
    }
    // Without this check, folders that hold no templates would let the test pass with nothing
    // loaded.
    EXPECT_GT(loaded, 0);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(ProjectileContent, TheHandGrenadeTemplatesCarryTheirKinds) {
    const std::pair<const char*, BulletType> kinds[] = {
        {"Projectiles/Grenade", BulletType::Grenade},
        {"Projectiles/SmokeGrenade", BulletType::SmokeGrenade},
        {"Projectiles/MolotovGrenade", BulletType::MolotovGrenade}};
    for (const auto& [name, kind] : kinds) {
        const auto* grenade = Resources::Load<ArmGrenade>(name);
        ASSERT_NE(grenade, nullptr) << name;
        EXPECT_EQ(grenade->type, kind) << name;
    }
    EXPECT_LT(Resources::Load<ArmGrenade>("Projectiles/SmokeGrenade")->damage, 0.0f) << "smoke hurts nobody";
}

TEST_F(ProjectileContent, TheLauncherWeaponsCarryTheirComponents) {
    const auto* launcher = Resources::Load<ArmGrenadeLauncher>("Weapons/GrenadeLauncher");
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->grenadeBulletPlaceholder);
    EXPECT_EQ(launcher->bulletType, BulletType::Grenade);
    EXPECT_NE(Resources::Load<GrenadeGun>("Weapons/GrenadeGun"), nullptr);
    const auto* flamer = Resources::Load<FlameThrowerGun>("Weapons/FlameThrower");
    ASSERT_NE(flamer, nullptr);
    // Both flames are references set in the template; loading the component alone would not show
    // that they are filled.
    EXPECT_TRUE(flamer->fireFlameAttack && flamer->fireFlameIdle);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(ProjectileContent, ThePolygonMapHasPoolsBonusesBarrelsLootBoxesAndAMine) {
    // The loader has to be installed on the engine before LoadScene can build the map from
    // content.
    SceneLoader::Install(engine);
    engine.LoadScene("Polygon");
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    ASSERT_NE(WeaponsPoolManager::instance(), nullptr);
    const AmmoGenerator* generator = AmmoGenerator::instance();
    ASSERT_NE(generator, nullptr);
    // These counts mirror the map's own data and have to change together with it.
    EXPECT_EQ(generator->respawnPoints.size(), 6u);
    EXPECT_EQ(generator->lootItems.size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<ExplodableObject>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<LootBox>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<GroundMine>().size(), 1u);
}

} // namespace
} // namespace ruckus

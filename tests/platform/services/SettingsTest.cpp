/*
 * Checks that the static Settings calls go to the store of the current engine, and that values
 * reach settings.db in that engine's data folder on a flush, on quitting or on the engine's
 * destruction. A lone engine serves these calls without an EngineScope; with two alive, the scope
 * picks one. Disk contents are read through a separate SettingsStore, so that an engine's memory
 * can't stand in for the file.
 */
#include "platform/services/Settings.h"

#include "ClientConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/services/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace ruckus {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path StoreFile(std::string_view client) const {
        return folder.Path() / client / "settings.db";
    }

    // The fixture outlives the engines, which are locals of the test bodies, so the folder still
    // exists when an engine writes on its way out.
    test::TempDir folder;
};

TEST_F(SettingsTest, EachEngineHasTheStoreOfItsOwnDataFolder) {
    Engine first(test::ClientConfig("client1", folder.Path() / "client1"));
    Engine second(test::ClientConfig("client2", folder.Path() / "client2"));
    {
        const EngineScope scope(first);
        Settings::SetString("PlayerName", "Boss");
        Settings::SetInt("Currency", 10);
    }
    {
        const EngineScope scope(second);
        EXPECT_FALSE(Settings::HasKey("PlayerName"));
        Settings::SetString("PlayerName", "Tibbo");
        // The second engine is still alive when its file is read below, so it has to be flushed by
        // hand.
        EXPECT_TRUE(Settings::Flush());
    }
    const EngineScope scope(first);
    EXPECT_EQ(Settings::GetString("PlayerName"), "Boss");
    EXPECT_EQ(Settings::Store().File(), StoreFile("client1"));
    EXPECT_EQ(SettingsStore(StoreFile("client2")).GetString("PlayerName"), "Tibbo");
}

TEST_F(SettingsTest, QuittingFlushesTheStore) {
    Engine engine(test::ClientConfig("client1", folder.Path() / "client1"));
    Settings::SetInt("Currency", 25);
    Settings::SetFloat("Custom_FOV_Value", 70.0f);
    engine.Step(1.0f / 60.0f);
    // An ordinary frame writes nothing, so what is found after Quit was put there by quitting.
    EXPECT_FALSE(SettingsStore(StoreFile("client1")).HasKey("Currency"));
    engine.Quit();
    engine.Step(1.0f / 60.0f);
    const SettingsStore onDisk(StoreFile("client1"));
    EXPECT_EQ(onDisk.GetInt("Currency"), 25);
    EXPECT_EQ(onDisk.GetFloat("Custom_FOV_Value"), 70.0f);
}

TEST_F(SettingsTest, ChangesAreFlushedWhenTheEngineGoes) {
    {
        Engine engine(test::ClientConfig("client1", folder.Path() / "client1"));
        Settings::SetString("DeviceId", "0123456789abcdef0123456789abcdef");
        // Deleting a key that was never set must not disturb the other values.
        Settings::DeleteKey("nothing");
    }
    EXPECT_EQ(SettingsStore(StoreFile("client1")).GetString("DeviceId"), "0123456789abcdef0123456789abcdef");
}

TEST_F(SettingsTest, DeleteAllEmptiesTheStore) {
    Engine engine(test::ClientConfig("client1", folder.Path() / "client1"));
    Settings::SetInt("Currency", 25);
    Settings::SetString("Hat", "Hat_1");
    // Puts both keys on disk first; otherwise the last check would pass even if DeleteAll never
    // reached the file.
    Settings::Flush();
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("Currency"));
    EXPECT_EQ(Settings::GetInt("Currency", -1), -1);
    EXPECT_TRUE(Settings::Flush());
    EXPECT_FALSE(SettingsStore(StoreFile("client1")).HasKey("Hat"));
}

TEST_F(SettingsTest, EngineWithoutADataFolderKeepsSettingsInMemory) {
    const Engine engine(test::ClientConfig("memory"));
    Settings::SetInt("Currency", 3);
    // With no file to write, a flush still reports success.
    EXPECT_TRUE(Settings::Flush());
    EXPECT_EQ(Settings::GetInt("Currency"), 3);
    EXPECT_TRUE(Settings::Store().File().empty());
}

} // namespace
} // namespace ruckus

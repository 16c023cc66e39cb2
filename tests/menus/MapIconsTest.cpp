#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ruckus {
namespace {

const std::filesystem::path kContent = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";

// The room browser and the create-game screen show each map's icon: every map of the catalogue
// has a picture in the content folder.
TEST(MapIconsTest, EveryMapOfTheCatalogueHasItsIcon) {
    std::ifstream file(kContent / "templates" / "Systems" / "Catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(catalogue.is_discarded());
    int maps = 0;
    for (const nlohmann::json& component : catalogue["components"]) {
        for (const char* list : {"Maps", "ZombieMaps"}) {
            if (!component.contains(list)) {
                continue;
            }
            for (const nlohmann::json& map : component[list]) {
                ++maps;
                const std::string icon = map.value("icon", std::string());
                EXPECT_FALSE(icon.empty()) << map.dump();
                EXPECT_TRUE(std::filesystem::is_regular_file(kContent / icon)) << icon;
            }
        }
    }
    EXPECT_GT(maps, 0);
}

} // namespace
} // namespace ruckus

/*
 * Reads the weapon templates as plain JSON, without starting the game, and checks that the icon
 * named by a ShopItem component is a file under the content directory.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ruckus {
namespace {

const std::filesystem::path kContent = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";

// A missing picture draws a blank square in the weapon list; tools/make-icons.py draws them.
TEST(WeaponIconsTest, EveryWeaponOfTheLoadoutHasItsIcon) {
    int weapons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "templates" / "Weapons")) {
        const nlohmann::json weapon = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        for (const nlohmann::json& component : weapon["components"]) {
            if (component.value("type", "") == "ShopItem") {
                const std::string icon = component.value("icon", "");
                EXPECT_TRUE(std::filesystem::is_regular_file(kContent / icon))
                    << entry.path().filename() << " names the icon '" << icon << "'";
                // Counts ShopItem components rather than files, so templates without one do not
                // add to the total.
                ++weapons;
            }
        }
    }
    // Without a lower limit the test would pass with nothing checked if the folder held no weapons
    // for sale.
    EXPECT_GE(weapons, 18);
}

} // namespace
} // namespace ruckus

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ruckus {
namespace {

const std::filesystem::path kContent = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

std::vector<std::string> TopLevelTemplates(const nlohmann::json& scene) {
    std::vector<std::string> templates;
    for (const nlohmann::json& object : scene) {
        if (object.contains("template") && object["template"].is_string()) {
            templates.push_back(object["template"].get<std::string>());
        }
    }
    return templates;
}

// A match can be played on every map: the match controller, the camera, the projectile pools the
// guns fire from, and the HUD.
TEST(MapScenesTest, EveryMapCarriesWhatAMatchNeeds) {
    const nlohmann::json scenes = ReadJson(kContent / "scenes.json");
    ASSERT_TRUE(scenes.is_array());
    for (const nlohmann::json& name : scenes) {
        if (name == "MainMenu") {
            continue;
        }
        const std::vector<std::string> templates =
            TopLevelTemplates(ReadJson(kContent / "scenes" / (name.get<std::string>() + ".json")));
        for (const char* needed :
             {"Systems/MatchController", "Cameras/MainCamera", "Projectiles/WeaponsPools", "UI/GameHUD"}) {
            EXPECT_NE(std::find(templates.begin(), templates.end(), needed), templates.end())
                << name << " lacks " << needed;
        }
    }
}

// The bonus points of a fighting map get ammunition, hearts and grenades; the bunny-hop course
// has nothing to pick up.
TEST(MapScenesTest, EveryFightingMapSpawnsBonuses) {
    for (const nlohmann::json& name : ReadJson(kContent / "scenes.json")) {
        if (name == "MainMenu" || name == "Bhop") {
            continue;
        }
        const std::vector<std::string> templates =
            TopLevelTemplates(ReadJson(kContent / "scenes" / (name.get<std::string>() + ".json")));
        EXPECT_NE(std::find(templates.begin(), templates.end(), "Pickups/BonusSpawner"), templates.end())
            << name << " lacks the bonus spawner";
    }
}

} // namespace
} // namespace ruckus

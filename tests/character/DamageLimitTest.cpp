/*
 * Scans the JSON files below the content folder for the strongest hit they could produce and
 * checks that it stays within MaxDamageOfOneHit. Largest walks each document recursively, and the
 * test folds its results into one damage and one multiplier.
 */
#include "character/DamageLimit.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace ruckus {
namespace {

/// The largest number under any of `keys` anywhere in the document.
double Largest(const nlohmann::json& node, const std::initializer_list<std::string_view>& keys) {
    double largest = 0;
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A matching key counts only when its value is a number; an object or array under the
            // same key is still searched by the recursion below.
            if (value.is_number() && std::find(keys.begin(), keys.end(), key) != keys.end()) {
                largest = std::max(largest, value.get<double>());
            }
            largest = std::max(largest, Largest(value, keys));
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            largest = std::max(largest, Largest(item, keys));
        }
    }
    return largest;
}

TEST(DamageLimit, NoHitOfTheShippedContentDealsMore) {
    double hit = 0;
    double multiplier = 1;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RUCKUS_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        // Parsing allows comments and does not throw. A malformed file yields a discarded value,
        // which is neither object nor array and so adds 0.
        const nlohmann::json document = nlohmann::json::parse(file, nullptr, false, true);
        // Weapons and projectiles ("damage"), melee strikes ("damagePerHit"), damage zones ("damageVal").
        hit = std::max(hit, Largest(document, {"damage", "damagePerHit", "damageVal"}));
        multiplier = std::max(multiplier, Largest(document, {"damageMultiplier"}));
    }
    EXPECT_GT(hit, 0.0);
    // The two maxima may come from different files, which makes the product an upper bound: damage
    // 40 in one and multiplier 2 in another count as 80.
    EXPECT_LE(hit * multiplier, MaxDamageOfOneHit) << "a stronger hit came into the content: raise the limit";
}

} // namespace
} // namespace ruckus

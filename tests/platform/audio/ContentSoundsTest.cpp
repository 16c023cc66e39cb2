#include "platform/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace ruckus {
namespace {

const std::filesystem::path kContent = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";

/// Values of the fields that name sounds, anywhere in a content file.
void CollectSoundNames(const nlohmann::json& value, std::set<std::string>& names) {
    static const std::set<std::string> soundFields{
        "clip",           "dryFireClip", "reloadSound", "killSoundFX", "killAssistSoundFX",
        "revengeSoundFX", "lifeHeart",   "ammo",        "jump",        "grounded"};
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (soundFields.contains(key) && member.is_string()) {
                names.insert(member.get<std::string>());
            }
            CollectSoundNames(member, names);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) {
            CollectSoundNames(element, names);
        }
    }
}

// A misspelt sound only makes an object silent, with a log line; this keeps the game's own
// content from shipping one.
TEST(ContentSoundsTest, EverySoundTheGamesContentNamesExists) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() == ".json") {
            CollectSoundNames(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false), names);
        }
    }
    EXPECT_FALSE(names.empty()) << "the weapons carry sounds";
    for (const std::string& name : names) {
        EXPECT_NE(AudioClip::Find(kContent, name), nullptr) << "no sound '" << name << "'";
    }
}

TEST(ContentSoundsTest, EverySoundFileLoadsAndStaysSmall) {
    const std::filesystem::path sounds = kContent / "sounds";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = entry.path().lexically_relative(sounds).replace_extension().generic_string();
        const auto clip = AudioClip::Find(kContent, name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.0) << name;
        // The menu music is a few bars that loop; every effect is a short one.
        const bool music = name.starts_with("music/");
        EXPECT_LT(entry.file_size(), (music ? 512u : 40u) * 1024u) << name;
    }
}

} // namespace
} // namespace ruckus

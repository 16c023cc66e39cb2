#pragma once

#include "platform/content/FieldValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace ruckus {

/// A sound of the content folder: a WAV file under its sounds/ folder, named by its path there
/// without ".wav" ("PistolShot", "Weapons/Click"). Clips are loaded once per process and shared;
/// a name that is missing, unreadable or outside the folder gives one log line and no clip.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The clip of that name in the current engine's content folder; null when there is none.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    /// The clip of that name in contentDir's sounds/ folder; null when there is none.
    static std::shared_ptr<const AudioClip> Find(const std::filesystem::path& contentDir,
                                                 std::string_view name);

    const std::string& Name() const { return name; }
    /// Seconds the clip lasts when played once.
    double Length() const { return lengthSeconds; }

private:
    friend class AudioDevice;

    /// The samples in the open mixer's format, loaded on first use; null when they cannot be.
    Mix_Chunk* Chunk() const;

    std::string name;
    std::filesystem::path file;
    double lengthSeconds = 0.0;
    mutable Mix_Chunk* chunk = nullptr;
    mutable bool chunkFailed = false;
};

/// A clip is written as its name ("PistolShot"), or null for none.
template <>
struct FieldValue<std::shared_ptr<const AudioClip>> : PlainFieldValue {
    static void Read(const nlohmann::json& value, std::shared_ptr<const AudioClip>& out,
                     ReadContext& context);
};

} // namespace ruckus

#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace ruckus {

namespace {

constexpr std::string_view kSoundsFolder = "sounds";

/// Clips by content folder and name; null for a name that has none.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

/// The name as a path below sounds/, with ".wav" added; none (logged) for a name that would
/// leave the folder or is no WAV file, so a name from content cannot reach any other file.
std::optional<std::filesystem::path> RelativeFile(std::string_view name) {
    std::filesystem::path relative(name);
    const bool leaves =
        relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory() ||
        std::ranges::any_of(relative, [](const std::filesystem::path& part) { return part == ".."; });
    if (leaves) {
        Log::Warning("audio", "sound name '{}' is not a name inside the content's sounds folder; not loaded",
                     name);
        return std::nullopt;
    }
    if (!relative.has_extension()) {
        relative += ".wav";
    } else if (relative.extension() != ".wav") {
        Log::Warning("audio", "sound '{}' is no WAV file; not loaded", name);
        return std::nullopt;
    }
    return relative;
}

/// The seconds of sound in a WAV file; none (logged) when it cannot be read or holds nothing.
std::optional<double> ReadLength(std::string_view name, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("audio", "sound '{}' has no file {}; it stays silent", name, file.string());
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes) == nullptr) {
        Log::Warning("audio", "sound file {} cannot be read ({}); it stays silent", file.string(),
                     SDL_GetError());
        return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    const double frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8.0) * spec.channels;
    if (bytes == 0 || frameBytes <= 0.0 || spec.freq <= 0) {
        Log::Warning("audio", "sound file {} holds no sound; it stays silent", file.string());
        return std::nullopt;
    }
    return bytes / frameBytes / spec.freq;
}

} // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
    : name(std::move(name)), file(std::move(file)), lengthSeconds(lengthSeconds) {}

AudioClip::~AudioClip() {
    // A chunk belongs to the mixer that loaded it; freeing it also silences channels playing it.
    if (chunk != nullptr && AudioDevice::IsOpen()) {
        Mix_FreeChunk(chunk);
    }
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name) {
    const Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        Log::Warning("audio", "sound '{}' asked for outside a running engine; not loaded", name);
        return nullptr;
    }
    return Find(engine->Config().contentDir, name);
}

std::shared_ptr<const AudioClip> AudioClip::Find(const std::filesystem::path& contentDir,
                                                 std::string_view name) {
    static std::mutex guard;
    const std::lock_guard lock(guard);
    // By folder and name, refused names included, so each bad name is reported once.
    const std::string key = contentDir.string() + '\n' + std::string(name);
    auto& clips = Cache();
    if (const auto found = clips.find(key); found != clips.end()) {
        return found->second;
    }
    std::shared_ptr<const AudioClip> clip;
    if (const std::optional<std::filesystem::path> relative = RelativeFile(name)) {
        const std::filesystem::path file = (contentDir / kSoundsFolder / *relative).lexically_normal();
        if (const std::optional<double> length = ReadLength(name, file)) {
            clip = std::make_shared<const AudioClip>(std::string(name), file, *length);
        }
    }
    clips.emplace(key, clip);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() const {
    if (chunk == nullptr && !chunkFailed && AudioDevice::IsOpen()) {
        chunk = Mix_LoadWAV(file.string().c_str());
        if (chunk == nullptr) {
            chunkFailed = true;
            Log::Warning("audio", "sound file {} cannot be mixed ({}); it stays silent", file.string(),
                         Mix_GetError());
        }
    }
    return chunk;
}

void FieldValue<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& value,
                                                        std::shared_ptr<const AudioClip>& out,
                                                        ReadContext& context) {
    out.reset();
    if (value.is_null()) {
        return;
    }
    if (!value.is_string()) {
        context.Error("expected a sound name (\"PistolShot\") or null");
        return;
    }
    // A missing sound is logged and leaves the clip empty: the object still loads, only silent.
    if (const ContentIndex* index = context.Index()) {
        out = AudioClip::Find(index->ContentDir(), value.get<std::string>());
    } else {
        out = AudioClip::Find(value.get<std::string>());
    }
}

} // namespace ruckus

/*
 * Plays clips on a fixed set of SDL_mixer channels and hands out voices to control them. A voice
 * pairs a channel with a serial number, and calls on a voice check that pair first, so a voice
 * whose channel has since been reused does nothing. Open is attempted once; without a device Start
 * returns an empty voice. Master volume and pause are remembered even while closed, and Open
 * applies them.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ruckus {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;

bool opened = false;
bool tried = false;
float masterVolume = 1.0f;
bool paused = false;
bool busyLogged = false;
// Raised before use, so the first voice gets 1 and the 0 that Open fills in marks a channel not
// yet given out.
uint64_t nextSerial = 0;

/// The serial of the voice each channel was last given to.
std::vector<uint64_t>& Serials() {
    static std::vector<uint64_t> serials;
    return serials;
}

// If channel 3 went to serial 7 and later to serial 9, the voice holding 7 no longer matches.
bool Owns(AudioDevice::Voice voice) {
    const auto& serials = Serials();
    return opened && voice.channel >= 0 && voice.channel < static_cast<int>(serials.size()) &&
           serials[voice.channel] == voice.serial;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// Pan -1..1 as the two ears' levels: the far ear fades, the near one stays full.
void ApplyMix(int channel, float volume, float pan) {
    Mix_Volume(channel, MixerVolume(volume));
    // Clamping would let a NaN through to the rounding below, so a pan that is not finite counts
    // as centred. A pan of 0.5 gives left 128 and right 255.
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
}

} // namespace

bool AudioDevice::Open() {
    if (tried) {
        return opened;
    }
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio", "no sound output ({}); the game plays silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Warning("audio", "no sound device could be opened ({}); the game plays silently",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened = true;
    Mix_AllocateChannels(kChannels);
    Serials().assign(kChannels, 0);
    Mix_MasterVolume(MixerVolume(masterVolume));
    if (paused) {
        Mix_Pause(-1);
    }
    Log::Info("audio", "sound output open on '{}'", SDL_GetCurrentAudioDriver());
    return true;
}

bool AudioDevice::IsOpen() {
    return opened;
}

AudioDevice::Voice AudioDevice::Start(const AudioClip& clip, bool loop, float volume, float pan) {
    if (!opened) {
        return {};
    }
    Mix_Chunk* chunk = clip.Chunk();
    if (chunk == nullptr) {
        return {};
    }
    // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(Serials().size())) {
        if (!busyLogged) {
            Log::Info("audio", "every sound channel is busy; '{}' and later sounds like it are skipped",
                      clip.Name());
            busyLogged = true;
        }
        if (channel >= 0) {
            Mix_HaltChannel(channel);
        }
        return {};
    }
    const Voice voice{channel, ++nextSerial};
    Serials()[channel] = voice.serial;
    ApplyMix(channel, volume, pan);
    // Pausing all channels affects those in use at that moment, so a sound started during a pause
    // has to be paused itself.
    if (paused) {
        Mix_Pause(channel);
    }
    return voice;
}

void AudioDevice::Halt(Voice voice) {
    if (Owns(voice)) {
        Mix_HaltChannel(voice.channel);
    }
}

void AudioDevice::HaltAfter(Voice voice, int milliseconds) {
    if (Owns(voice)) {
        // The mixer takes a time of zero or less as no expiry, so such values become 1
        // millisecond.
        Mix_ExpireChannel(voice.channel, std::max(1, milliseconds));
    }
}

void AudioDevice::SetMix(Voice voice, float volume, float pan) {
    if (Owns(voice)) {
        ApplyMix(voice.channel, volume, pan);
    }
}

float AudioDevice::Volume(Voice voice) {
    if (!IsSounding(voice)) {
        return 0.0f;
    }
    // A volume of -1 queries without changing. The result is in mixer steps, so 0.3 is stored as
    // 38 of 128 and reads back as about 0.297.
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

bool AudioDevice::IsSounding(Voice voice) {
    // A paused channel still counts as playing.
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

int AudioDevice::SoundingCount() {
    return opened ? Mix_Playing(-1) : 0;
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (opened) {
        Mix_MasterVolume(MixerVolume(masterVolume));
    }
}

float AudioDevice::MasterVolume() {
    return masterVolume;
}

void AudioDevice::SetPaused(bool value) {
    paused = value;
    if (opened) {
        value ? Mix_Pause(-1) : Mix_Resume(-1);
    }
}

bool AudioDevice::Paused() {
    return paused;
}

} // namespace ruckus

#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace ruckus {

class AudioListener;
class AudioSource;

/// One engine's sound: its enabled sources and listeners, the 3-D mix of the playing sources
/// after the cameras have moved each frame, and the player's sound setting (one per engine:
/// Engine::Local<AudioSystem>()).
class AudioSystem {
public:
    /// The profile setting that turns all sound on (1, also when absent) or off (0).
    static constexpr std::string_view kSoundEnabledKey = "Settings_SoundEnabled";

    /// Applies the current engine's sound setting.
    AudioSystem();

    /// The current engine's audio system.
    static AudioSystem& Current();

    void Add(AudioSource& source);
    void Remove(const AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(const AudioListener& listener);
    /// The listener that hears: the last one enabled; null when none is.
    const AudioListener* Listener() const;

    bool SoundEnabled() const { return soundEnabled; }
    /// Stores the setting and applies it: off pauses every sound and turns the master volume to 0,
    /// on resumes them at full volume.
    void SetSoundEnabled(bool on);
    /// Reads the setting again and applies it.
    void ApplySoundSetting();

private:
    void Apply(bool on);
    void RefreshAll();

    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    bool soundEnabled = true;
    Subscription hook;
};

} // namespace ruckus

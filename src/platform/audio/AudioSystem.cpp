/*
 * Holds weak-looking lists of enabled sources and listeners, which the components join and leave
 * themselves, and once a frame passes the current listener to each playing source. The sound
 * setting is a separate path: it goes through Apply to the device's master volume and pause state,
 * while sources keep being refreshed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePhase.h"
#include "platform/services/Settings.h"

#include <algorithm>

namespace ruckus {

namespace {

template <class T>
void Forget(std::vector<Ref<T>>& list, const T& item) {
    // Also sweeps out references whose object is gone, so the lists shed them at the next Add or
    // Remove.
    std::erase_if(list, [&item](const Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == &item; });
}

} // namespace

AudioSystem::AudioSystem()
    // Render comes after LateUpdate, where the cameras, and so the listener, have moved.
    : hook(Engine::Current().AddPhaseHook(FramePhase::Render, [this] { RefreshAll(); })) {
    ApplySoundSetting();
}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Local<AudioSystem>();
}

void AudioSystem::Add(AudioSource& source) {
    Forget(sources, source);
    sources.emplace_back(source);
}

void AudioSystem::Remove(const AudioSource& source) {
    Forget(sources, source);
}

void AudioSystem::Add(AudioListener& listener) {
    // Dropping an earlier entry first prevents duplicates and moves a listener enabled again to
    // the end, where Listener looks first.
    Forget(listeners, listener);
    listeners.emplace_back(listener);
}

void AudioSystem::Remove(const AudioListener& listener) {
    Forget(listeners, listener);
}

const AudioListener* AudioSystem::Listener() const {
    for (auto listener = listeners.rbegin(); listener != listeners.rend(); ++listener) {
        if (*listener && (*listener)->IsActiveAndEnabled()) {
            return listener->Get();
        }
    }
    return nullptr;
}

void AudioSystem::SetSoundEnabled(bool on) {
    Settings::SetInt(kSoundEnabledKey, on ? 1 : 0);
    Apply(on);
}

void AudioSystem::ApplySoundSetting() {
    // A missing setting reads as 1; a stored value other than 1 turns sound off.
    Apply(Settings::GetInt(kSoundEnabledKey, 1) == 1);
}

void AudioSystem::Apply(bool on) {
    soundEnabled = on;
    AudioDevice::SetMasterVolume(on ? 1.0f : 0.0f);
    AudioDevice::SetPaused(!on);
}

void AudioSystem::RefreshAll() {
    const AudioListener* listener = Listener();
    // Refreshing only talks to the mixer; no source joins or leaves the list meanwhile.
    for (const Ref<AudioSource>& source : sources) {
        if (source && source->IsPlaying()) {
            source->Refresh(listener);
        }
    }
}

} // namespace ruckus

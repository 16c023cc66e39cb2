/*
 * Tracks each sound twice: as a span of game time, which answers the game's questions, and as a
 * mixer voice, which is what can be heard. Play and PlayOneShot only record a waiting Sound
 * through Begin; the next Refresh works out one spatial mix for the whole source and hands it to
 * Output, which starts waiting sounds and adjusts the rest. Since the audio system refreshes only
 * sources whose IsPlaying is true, endsAt decides both what the game sees and what reaches the
 * mixer.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SpatialMix.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ruckus {

namespace {

// Serves as the end time of a looping sound and doubles as its looping mark: Refresh and Output
// test for it with isinf.
constexpr double kForever = std::numeric_limits<double>::infinity();

const ComponentType<AudioSource> type{
    "AudioSource",
    {Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
     Field("playOnAwake", &AudioSource::playOnAwake), Field("volume", &AudioSource::volume),
     Field("pitch", &AudioSource::pitch), Field("spatialBlend", &AudioSource::spatialBlend),
     Field("minDistance", &AudioSource::minDistance), Field("maxDistance", &AudioSource::maxDistance)},
    {Method("Play", &AudioSource::Play), Method("Stop", &AudioSource::Stop)}};

} // namespace

void AudioSource::OnEnable() {
    GetGameObject().GetEngine().Local<AudioSystem>().Add(*this);
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // A voice already started would otherwise play on in the mixer, as no refresh reaches a source
    // that has left the list.
    Stop();
    GetGameObject().GetEngine().Local<AudioSystem>().Remove(*this);
}

double AudioSource::Now() const {
    return GetGameObject().GetEngine().Clock().GameTime();
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // The assignment below replaces the only record of the old voice, so it has to be halted
    // first.
    if (playback.main) {
        AudioDevice::Halt(playback.main->voice);
    }
    playback.main = Begin(clip, loop, 1.0f);
}

void AudioSource::Stop() {
    if (playback.main) {
        AudioDevice::Halt(playback.main->voice);
        playback.main.reset();
    }
    for (const Sound& sound : playback.oneShots) {
        AudioDevice::Halt(sound.voice);
    }
    playback.oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) {
        return;
    }
    const double now = Now();
    // Refresh also drops finished one-shots, but it is not called once the source has gone quiet,
    // so they are cleared here too before the list grows.
    std::erase_if(playback.oneShots, [now](const Sound& sound) { return sound.endsAt <= now; });
    playback.oneShots.push_back(Begin(oneShot, false, volumeScale));
}

AudioSource::Sound AudioSource::Begin(const std::shared_ptr<const AudioClip>& sound, bool looping,
                                      float volumeScale) const {
    const double now = Now();
    // A 2 s clip begun at game time 10 ends at 12. The voice stays empty and waiting is true until
    // Output runs.
    return Sound{{}, sound, now, looping ? kForever : now + sound->Length(), volumeScale, true};
}

void AudioSource::Output(Sound& sound, const SpatialMix& mix) const {
    const float level = volume * sound.volumeScale * mix.gain;
    if (sound.waiting) {
        // Cleared whether or not Start yields a voice: a sound refused for want of a channel is
        // not tried again, yet it counts as playing until endsAt.
        sound.waiting = false;
        sound.voice = AudioDevice::Start(*sound.clip, std::isinf(sound.endsAt), level, mix.pan);
    } else {
        AudioDevice::SetMix(sound.voice, level, mix.pan);
    }
}

SpatialMix AudioSource::MixFor(const AudioListener* listener) const {
    if (listener == nullptr) {
        return {};
    }
    const Transform& ears = listener->GetTransform();
    return SpatialMix::Of(ears.Position(), ears.Right(), GetTransform().Position(), spatialBlend, minDistance,
                          maxDistance);
}

bool AudioSource::IsPlaying() const {
    // Asked of every enabled source each frame, so it looks without building the list.
    const double now = Now();
    return (playback.main && now < playback.main->endsAt) ||
           std::any_of(playback.oneShots.begin(), playback.oneShots.end(),
                       [now](const Sound& sound) { return now < sound.endsAt; });
}

std::vector<const AudioClip*> AudioSource::PlayingClips() const {
    const double now = Now();
    std::vector<const AudioClip*> clips;
    if (playback.main && now < playback.main->endsAt) {
        clips.push_back(playback.main->clip.get());
    }
    for (const Sound& sound : playback.oneShots) {
        if (now < sound.endsAt) {
            clips.push_back(sound.clip.get());
        }
    }
    return clips;
}

AudioDevice::Voice AudioSource::Voice() const {
    return playback.main ? playback.main->voice : AudioDevice::Voice{};
}

void AudioSource::Refresh(const AudioListener* listener) {
    const double now = Now();
    // Comes before Output, so a loop switched off while its sound still waits has a finite end by
    // then and is started as a single pass.
    if (playback.main && !loop && std::isinf(playback.main->endsAt)) {
        FinishLoopPass(*playback.main, now);
    }
    std::erase_if(playback.oneShots, [now](const Sound& sound) { return sound.endsAt <= now; });
    const SpatialMix mix = MixFor(listener);
    // FinishLoopPass may just have set the end to this very moment, so the time is tested again
    // here.
    if (playback.main && now < playback.main->endsAt) {
        Output(*playback.main, mix);
    }
    for (Sound& sound : playback.oneShots) {
        Output(sound, mix);
    }
}

void AudioSource::FinishLoopPass(Sound& sound, double now) const {
    const double length = sound.clip->Length();
    // Rounds up to whole passes: a 2 s clip started at 10 and found unlooped at 15 has run 2.5
    // passes, so it ends after 3, at 16, and the voice gets 1000 ms more. The minimum of 1 grants
    // a full pass when no time has gone by since the start.
    const double passes = std::max(1.0, std::ceil((now - sound.startedAt) / length));
    sound.endsAt = sound.startedAt + passes * length;
    AudioDevice::HaltAfter(sound.voice, static_cast<int>(std::lround((sound.endsAt - now) * 1000.0)));
}

} // namespace ruckus

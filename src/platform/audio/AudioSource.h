#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SpatialMix.h"
#include "platform/core/ComponentBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace ruckus {

class AudioListener;

/// A sound emitter on a scene object: its own clip (Play, Stop, looping) and any number of
/// one-shots over it. A 3-D source (spatialBlend 1) fades with the distance from the listener
/// and pans to its side, followed every frame while it plays. Disabling or destroying the source
/// silences it.
///
/// IsPlaying follows what the game asked for and the clips' lengths in game time, not the sound
/// output, so game logic runs the same with or without a sound device.
class AudioSource : public ComponentBase<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    /// Play repeats the clip until Stop. Switched off while playing, the current pass finishes.
    bool loop = false;
    /// Plays the clip whenever the source is enabled.
    bool playOnAwake = false;
    float volume = 1.0f;
    /// Kept for content; the mixer plays every clip at its recorded pitch.
    float pitch = 1.0f;
    /// 0: heard the same everywhere; 1: fully placed in the world.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// Starts the clip from its beginning (again, if it was playing); nothing without a clip or
    /// while the source is disabled.
    void Play();
    /// Silences the clip and the one-shots.
    void Stop();
    /// Plays clip once over whatever plays, at volume × volumeScale; it ignores `loop`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    /// The clip or a one-shot still sounds, as game time goes.
    bool IsPlaying() const;

    /// The clips sounding now (the clip first while it plays, then the one-shots), as game time goes.
    std::vector<const AudioClip*> PlayingClips() const;
    /// The clip's voice on the sound output; none while it is silent, before the frame's refresh
    /// after Play, or without an output.
    AudioDevice::Voice Voice() const;

    /// Starts what was played since the last call on the sound output, follows the listener
    /// (null: none, heard as plain sound) and ends a loop switched off. The audio system calls
    /// it every frame while the source plays, after the cameras have moved.
    void Refresh(const AudioListener* listener);

private:
    struct Sound {
        AudioDevice::Voice voice;
        std::shared_ptr<const AudioClip> clip;
        double startedAt = 0.0;
        /// Infinity while looping.
        double endsAt = 0.0;
        float volumeScale = 1.0f;
        /// Reaches the output in the next refresh, mixed where the source is by then, so a
        /// source enabled and disabled within a frame (a pool filling up) is never heard.
        bool waiting = true;
    };
    /// What plays now. A copy of a source (a template's instance) starts silent.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }

        std::optional<Sound> main;
        std::vector<Sound> oneShots;
    };

    double Now() const;
    Sound Begin(const std::shared_ptr<const AudioClip>& sound, bool looping, float volumeScale) const;
    void FinishLoopPass(Sound& sound, double now) const;
    /// Starts a waiting sound on the output, or follows the mix of one that plays.
    void Output(Sound& sound, const SpatialMix& mix) const;
    /// How this source sounds to the listener; plain sound without one.
    SpatialMix MixFor(const AudioListener* listener) const;

    Playback playback;
};

} // namespace ruckus

#pragma once

#include <cstdint>

namespace ruckus {

class AudioClip;

/// The process's one sound output (SDL_mixer): opened at most once, by the game program or by a
/// test that wants it. Without it, or when no device can be opened (servers, CI, headless
/// machines), every call here does nothing and the game goes on silently.
///
/// A sound plays on a channel; a Voice names one playing, so calls about a sound that has ended
/// and whose channel went to another sound do nothing.
class AudioDevice {
public:
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;

        explicit operator bool() const { return channel >= 0; }
    };

    /// Opens the mixer on the default device (SDL_AUDIODRIVER chooses the driver); true when it
    /// is open. Only the first call tries; a failure is logged once.
    static bool Open();
    static bool IsOpen();

    /// Starts the clip (looping until halted, or once) at volume 0..1 and pan -1 (left) .. 1
    /// (right); no voice when the mixer is closed, the clip cannot be mixed or every channel is busy.
    static Voice Start(const AudioClip& clip, bool loop, float volume, float pan);
    /// Silences the voice now.
    static void Halt(Voice voice);
    /// Lets the voice play for milliseconds more, then silences it.
    static void HaltAfter(Voice voice, int milliseconds);
    static void SetMix(Voice voice, float volume, float pan);
    /// The voice's channel volume 0..1 as the mixer has it; 0 for a voice that is not sounding.
    static float Volume(Voice voice);
    /// The voice is still sounding on its channel.
    static bool IsSounding(Voice voice);
    /// Channels sounding now, paused ones included.
    static int SoundingCount();

    /// Volume 0..1 of everything.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    /// Pauses every channel, and keeps sounds started meanwhile paused, until resumed.
    static void SetPaused(bool paused);
    static bool Paused();
};

} // namespace ruckus

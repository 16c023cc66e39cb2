/*
 * Runs the play timer that concrete effects build on: Play restarts it, Update stops it once the
 * duration is reached, and disabling stops and clears.
 */
#include "platform/effects/TimedEffect.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ruckus {

// The play state is not copied, so a copy of a running effect starts stopped.
TimedEffect::TimedEffect(const TimedEffect& other)
    : Component(other), duration(other.duration), loop(other.loop), playOnEnable(other.playOnEnable) {}

void TimedEffect::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void TimedEffect::OnDisable() {
    Stop();
    Clear();
}

void TimedEffect::Update() {
    if (!playing) {
        return;
    }
    playTime += Time::DeltaTime();
    if (!loop && playTime >= duration) {
        Stop();
    }
}

void TimedEffect::OnValidate() {
    if (duration < 0.0f) {
        Log::Warning("effects", "\"{}\": negative duration {} read as 0", Name(), duration);
        duration = 0.0f;
    }
}

void TimedEffect::Play() {
    // Virtual, so a restart drops the derived effect's output.
    Clear();
    playing = true;
    playTime = 0.0f;
}

void TimedEffect::Stop() {
    playing = false;
}

} // namespace ruckus

#pragma once

#include "platform/core/Component.h"

namespace ruckus {

/// What particle and trail effects share: they play for a duration (or until stopped, when
/// looping), and a copy taken from a pool starts playing by itself when playOnEnable is set.
class TimedEffect : public Component {
public:
    /// Seconds of game time one play lasts (ignored while looping).
    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnValidate();

    /// Starts again from the beginning.
    virtual void Play();
    /// Stops emitting; what was emitted stays until Clear.
    virtual void Stop();
    /// Removes what was emitted.
    virtual void Clear() {}
    bool IsPlaying() const { return playing; }
    /// Seconds since the last Play.
    float PlayTime() const { return playTime; }

protected:
    TimedEffect() = default;
    TimedEffect(const TimedEffect& other);

private:
    bool playing = false;
    float playTime = 0.0f;
};

} // namespace ruckus

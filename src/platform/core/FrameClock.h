#pragma once

#include <cstdint>

namespace ruckus {

/// The time values of one engine, as the Time facade reports them.
struct FrameClock {
    /// Scaled seconds of the running frame (the fixed step inside a fixed step).
    float deltaTime = 0.0f;
    /// The frame's seconds before scaling.
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    /// Game time at the start of the running frame: the sum of scaled deltas.
    double time = 0.0;
    /// Game time of the running (or last) fixed step.
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    /// 0 before the first frame; the number of the running frame during Step.
    int64_t frameCount = 0;
    bool inFixedStep = false;

    /// Game time as the running code sees it: fixed steps read their own time.
    double GameTime() const { return inFixedStep ? fixedTime : time; }
};

} // namespace ruckus

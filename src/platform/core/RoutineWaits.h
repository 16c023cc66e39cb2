#pragma once

#include <functional>

namespace ruckus {

// What a Routine can co_await. Every wait ends in the routine phase of a later frame, except
// WaitUntil/WaitWhile whose condition already holds, which go on at once.

/// Until the next frame's routine phase.
struct NextFrame {};

/// For frames frames (values below 1 count as 1).
struct WaitFrames {
    int frames = 1;
};

/// For seconds of game time (scaled by the time scale); at least until the next frame.
struct WaitSeconds {
    float seconds = 0.0f;
};

/// Until the condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition{};
};

/// While the condition holds, checked once per frame.
struct WaitWhile {
    std::function<bool()> condition{};
};

} // namespace ruckus

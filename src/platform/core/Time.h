#pragma once

#include <cstdint>

namespace ruckus {

/// The current engine's clock. Game logic uses game time: scaled by the time scale, advanced
/// only by frames, never by the wall clock.
class Time {
public:
    /// Scaled seconds of this frame; inside FixedUpdate and the physics step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game time at the start of this frame (of this fixed step inside one).
    static float GameTime();
    /// Game time since the active scene was loaded.
    static float TimeSinceLevelLoad();
    static float TimeScale();
    /// Scales game time, DeltaTime and fixed steps; 0 pauses. Negative or NaN is refused.
    static void SetTimeScale(float scale);
    /// The number of the running frame (0 before the first).
    static int64_t FrameCount();
    /// Wall-clock seconds since the engine started; for measuring, never for game logic.
    static float RealtimeSinceStartup();
};

} // namespace ruckus

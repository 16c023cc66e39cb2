/*
 * Reads the current engine's frame clock and passes changes of the time scale and fixed step to
 * that engine, storing nothing itself.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace ruckus {

float Time::DeltaTime() {
    return Engine::Current().Clock().deltaTime;
}

float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().unscaledDeltaTime;
}

float Time::FixedDeltaTime() {
    return Engine::Current().Clock().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    Engine::Current().SetFixedDeltaTime(seconds);
}

float Time::GameTime() {
    return static_cast<float>(Engine::Current().Clock().GameTime());
}

float Time::TimeSinceLevelLoad() {
    const FrameClock& clock = Engine::Current().Clock();
    // Subtracts before narrowing to float: near 20000 seconds neighbouring floats are about 0.002
    // apart, which would make the difference of two rounded times coarse.
    return static_cast<float>(clock.GameTime() - clock.levelLoadTime);
}

float Time::TimeScale() {
    return Engine::Current().Clock().timeScale;
}

void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}

int64_t Time::FrameCount() {
    return Engine::Current().Clock().frameCount;
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(Engine::Current().RealtimeSinceStartup());
}

} // namespace ruckus

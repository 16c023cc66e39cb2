/*
 * Keeps the engine's tweens as shared states and moves them on by the frame's delta time. Add
 * queues a state, Advance writes eased progress through its apply function, and Finish writes the
 * end value and runs the callback. Ended tweens are only marked inactive; one sweep after the loop
 * removes them.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/FramePhase.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace ruckus {

TweenRunner::TweenRunner()
    : hook(Engine::Current().AddPhaseHook(FramePhase::Animation, [this] { Advance(Time::DeltaTime()); })) {}

TweenRunner& TweenRunner::Current() {
    return EngineLocal<TweenRunner>();
}

TweenHandle TweenRunner::Add(std::function<bool(float)> apply, float duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->apply = std::move(apply);
    state->duration = std::max(duration, 0.0f);
    tweens.push_back(state);
    return TweenHandle(state);
}

void TweenRunner::Finish(detail::TweenState& tween) {
    // Cleared before the callback runs, so a Complete call made inside it does not finish the
    // tween twice.
    tween.active = false;
    if (tween.apply(1.0f) && tween.onComplete) {
        // Moved out first: the callback may start new tweens or drop the last handle to this one.
        const auto callback = std::move(tween.onComplete);
        callback();
    }
}

void TweenRunner::Advance(float deltaTime) {
    // Callbacks may add tweens; those start advancing next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copied pointer, because a callback that adds a tween can reallocate the vector.
        const auto tween = tweens[i];
        if (tween->active) {
            Advance(*tween, deltaTime);
        }
    }
    std::erase_if(tweens, [](const auto& tween) { return !tween->active; });
}

void TweenRunner::Advance(detail::TweenState& tween, float deltaTime) {
    tween.elapsed += deltaTime;
    if (tween.elapsed >= tween.duration) {
        Finish(tween);
        return;
    }
    if (!tween.apply(Evaluate(tween.ease, tween.elapsed / tween.duration))) {
        tween.active = false;
    }
}

} // namespace ruckus

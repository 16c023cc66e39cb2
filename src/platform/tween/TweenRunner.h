#pragma once

#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace ruckus {

/// Advances the engine's tweens by game time in the animation phase of every frame.
class TweenRunner {
public:
    TweenRunner();

    static TweenRunner& Current();

    TweenHandle Add(std::function<bool(float)> apply, float duration);
    /// Writes the end value and calls the completion callback, once; silent when the target is gone.
    static void Finish(detail::TweenState& tween);
    size_t ActiveCount() const { return tweens.size(); }

private:
    void Advance(float deltaTime);
    static void Advance(detail::TweenState& tween, float deltaTime);

    std::vector<std::shared_ptr<detail::TweenState>> tweens;
    Subscription hook;
};

} // namespace ruckus

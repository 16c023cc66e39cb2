#pragma once

#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace ruckus {

namespace detail {

/// One running tween. apply writes the value for eased progress and says false once the target
/// is gone.
struct TweenState {
    std::function<bool(float)> apply;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    bool active = true;
};

} // namespace detail

/// A running tween, returned by the Tween facade. Copies name the same tween; an empty handle
/// (default-made) does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state(std::move(state)) {}

    /// Called once when the tween reaches its end (or is completed); not when killed or when its
    /// target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetEase(Ease ease);
    /// Jumps to the end value and calls the completion callback.
    void Complete();
    /// Stops where it is, without the completion callback.
    void Kill();
    bool Active() const { return state != nullptr && state->active; }

private:
    std::shared_ptr<detail::TweenState> state;
};

} // namespace ruckus

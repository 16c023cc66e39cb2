/*
 * Adjusts or ends a tween through the state its handles share with the runner; on an empty handle
 * the setters change nothing and still return it for chaining.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRunner.h"

namespace ruckus {

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state != nullptr) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state != nullptr) {
        state->ease = ease;
    }
    return *this;
}

void TweenHandle::Complete() {
    if (Active()) {
        TweenRunner::Finish(*state);
    }
}

void TweenHandle::Kill() {
    if (state != nullptr) {
        state->active = false;
    }
}

} // namespace ruckus

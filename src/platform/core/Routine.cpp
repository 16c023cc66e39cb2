/*
 * Records what a suspended coroutine waits for, tests whether that wait is over, and hands control
 * back from nested routines. The await_transform overloads store a RoutineWait in the promise, and
 * WaitOver compares it with the clock in the RoutineControl that a chain of nested routines
 * shares. A promise without a control counts as stopped, so the control must be set before the
 * body first runs.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineHandle.h"

#include <algorithm>

namespace ruckus {

namespace detail {

namespace {

// Game time is summed from frame deltas; a wait that ends "at" a time must not slip a frame
// because the sum came out a hair short.
constexpr double kTimeTolerance = 1e-6;

} // namespace

Routine RoutinePromise::get_return_object() {
    return Routine(RoutineCoroutine::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    Log::Error("routine", "a routine threw an exception and was stopped");
    // Nested routines share this control, so clearing it stops the outer ones too: ResumeParent
    // then sees Stopped and does not resume the parent.
    if (control != nullptr) {
        control->running = false;
    }
}

RoutineAwaiter RoutinePromise::Suspend(RoutineWait next) {
    wait = std::move(next);
    return RoutineAwaiter{false};
}

RoutineAwaiter RoutinePromise::await_transform(WaitSeconds seconds) {
    if (Stopped()) {
        return Park();
    }
    const FrameClock& clock = *control->clock;
    // Both limits must pass: started in frame 10 at time 2.0, a wait of 0.5 ends in the first
    // frame from 11 on whose time reaches 2.5. Negative seconds count as 0.
    return Suspend({RoutineWait::Kind::Seconds,
                    clock.frameCount + 1,
                    clock.GameTime() + std::max(0.0f, seconds.seconds),
                    {}});
}

RoutineAwaiter RoutinePromise::await_transform(WaitUntil until) {
    if (Stopped()) {
        return Park();
    }
    // Calling an empty std::function would throw, so a missing condition counts as already met.
    if (!until.condition || until.condition()) {
        return RoutineAwaiter{true};
    }
    return Suspend({RoutineWait::Kind::Until, 0, 0.0, std::move(until.condition)});
}

RoutineAwaiter RoutinePromise::await_transform(WaitWhile whileTrue) {
    if (Stopped()) {
        return Park();
    }
    if (!whileTrue.condition || !whileTrue.condition()) {
        return RoutineAwaiter{true};
    }
    return Suspend({RoutineWait::Kind::While, 0, 0.0, std::move(whileTrue.condition)});
}

bool RoutinePromise::WaitOver() const {
    const FrameClock& clock = *control->clock;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
        return false;
    case RoutineWait::Kind::Frames:
        return clock.frameCount >= wait.frame;
    case RoutineWait::Kind::Seconds:
        return clock.frameCount >= wait.frame && clock.GameTime() + kTimeTolerance >= wait.time;
    case RoutineWait::Kind::Until:
        return wait.condition();
    case RoutineWait::Kind::While:
        return !wait.condition();
    }
    return false;
}

std::coroutine_handle<> RoutinePromise::ResumeParent() noexcept {
    if (!parent || Stopped()) {
        return std::noop_coroutine();
    }
    // The finished child is freed once the parent moves past its co_await, so the link must be
    // cleared before the parent resumes.
    parent.promise().child = {};
    return parent;
}

} // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying the coroutine frame also frees a nested routine it is awaiting, because the
        // awaiter inside the frame owns that Routine.
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

bool RoutineHandle::Running() const {
    const auto live = control.lock();
    return live != nullptr && live->running;
}

} // namespace ruckus

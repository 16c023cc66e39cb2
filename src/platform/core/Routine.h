#pragma once

#include "platform/core/FrameClock.h"
#include "platform/core/RoutineWaits.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace ruckus {

class Component;
class Engine;
class Routine;

namespace detail {

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

/// Book-keeping of one started routine (the top of a chain of nested ones).
struct RoutineControl {
    RoutineCoroutine root;
    Component* owner = nullptr;
    /// The owner's engine's clock, which every wait is measured against.
    const FrameClock* clock = nullptr;
    bool running = true;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frames, Seconds, Until, While };
    Kind kind = Kind::None;
    int64_t frame = 0;
    double time = 0.0;
    std::function<bool()> condition{};
};

struct RoutineAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineWait wait;
    RoutineControl* control = nullptr;
    RoutineCoroutine parent;
    RoutineCoroutine child;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(RoutineCoroutine self) const noexcept {
                return self.promise().ResumeParent();
            }
            void await_resume() const noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();

    // Frame waits are what most routines do every frame, so they are inline and cheap.
    RoutineAwaiter await_transform(NextFrame) { return await_transform(WaitFrames{1}); }
    RoutineAwaiter await_transform(WaitFrames frames) {
        if (Stopped()) {
            return Park();
        }
        wait.kind = RoutineWait::Kind::Frames;
        wait.frame = control->clock->frameCount + (frames.frames > 1 ? frames.frames : 1);
        return RoutineAwaiter{false};
    }
    RoutineAwaiter await_transform(WaitSeconds wait);
    RoutineAwaiter await_transform(WaitUntil wait);
    RoutineAwaiter await_transform(WaitWhile wait);
    auto await_transform(Routine&& nested);

    /// Whether this frame's wait is over for the engine's clock.
    bool WaitOver() const;
    /// Where a finished nested routine hands control back to.
    std::coroutine_handle<> ResumeParent() noexcept;

private:
    bool Stopped() const { return control == nullptr || !control->running; }
    /// Suspends for good: a stopped routine is never resumed, only freed.
    RoutineAwaiter Park() {
        wait.kind = RoutineWait::Kind::None;
        return RoutineAwaiter{false};
    }
    RoutineAwaiter Suspend(RoutineWait next);
};

} // namespace detail

/// The return type of a timed routine, a C++20 coroutine that a component starts:
///
///     Routine Blink() {
///         for (int i = 0; i < 3; ++i) {
///             SetVisible(false);
///             co_await WaitSeconds{0.2f};
///             SetVisible(true);
///             co_await NextFrame{};
///         }
///     }
///     ... StartRoutine(Blink());
///
/// A routine may co_await another Routine, which then runs inside it. Member functions make good
/// routines; a lambda coroutine must not capture (its captures die with the lambda object).
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    explicit Routine(detail::RoutineCoroutine handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class Component;
    friend struct detail::RoutinePromise;

    detail::RoutineCoroutine Release() { return std::exchange(handle, {}); }

    detail::RoutineCoroutine handle;
};

namespace detail {

inline auto RoutinePromise::await_transform(Routine&& nested) {
    struct NestedAwaiter {
        Routine routine;
        bool await_ready() const noexcept { return !routine.handle || routine.handle.done(); }
        std::coroutine_handle<> await_suspend(RoutineCoroutine parent) noexcept {
            RoutinePromise& outer = parent.promise();
            if (outer.Stopped()) {
                return std::noop_coroutine();
            }
            RoutinePromise& inner = routine.handle.promise();
            inner.parent = parent;
            inner.control = outer.control;
            outer.child = routine.handle;
            return routine.handle;
        }
        void await_resume() const noexcept {}
    };
    return NestedAwaiter{std::move(nested)};
}

} // namespace detail

} // namespace ruckus

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

#include <algorithm>

namespace ruckus {

void Engine::RunScheduledCalls() {
    // Calls scheduled by these calls wait for the next frame; the list may grow meanwhile.
    const double now = clock.GameTime() + 1e-6;
    const size_t count = scheduled.size();
    for (size_t i = 0; i < count; ++i) {
        if (scheduled[i].cancelled || scheduled[i].due > now) {
            continue;
        }
        const std::function<void()> call = scheduled[i].call;
        if (scheduled[i].period > 0.0) {
            scheduled[i].due += scheduled[i].period;
        } else {
            scheduled[i].cancelled = true;
            scheduledToSweep = true;
        }
        if (call) {
            call();
        }
    }
    if (scheduledToSweep) {
        std::erase_if(scheduled, [](const ScheduledCall& call) { return call.cancelled; });
        scheduledToSweep = false;
    }
}

void Engine::ResumeRoutines() {
    // Routines started meanwhile have run to their first wait already.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineControl& control = *routines[i];
        if (!control.running) {
            continue;
        }
        detail::RoutineCoroutine leaf = control.root;
        while (leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        detail::RoutineWait& wait = leaf.promise().wait;
        // Frame waits are the common case; they are checked here without a call.
        const bool over = wait.kind == detail::RoutineWait::Kind::Frames ? clock.frameCount >= wait.frame
                                                                         : leaf.promise().WaitOver();
        if (!over) {
            continue;
        }
        if (wait.condition) {
            wait.condition = nullptr; // let go of what the condition holds
        }
        wait.kind = detail::RoutineWait::Kind::None;
        leaf.resume();
        if (control.root.done()) {
            control.running = false;
            routinesToSweep = true;
        }
    }
    SweepRoutines();
}

void Engine::SweepRoutines() {
    if (!routinesToSweep) {
        return;
    }
    routinesToSweep = false;
    // Destroying a frame runs its locals' destructors, which may stop or start routines.
    std::vector<std::shared_ptr<detail::RoutineControl>> ended;
    std::erase_if(routines, [&ended](const std::shared_ptr<detail::RoutineControl>& control) {
        if (control->running) {
            return false;
        }
        ended.push_back(control);
        return true;
    });
    for (const auto& control : ended) {
        std::erase(control->owner->routines, control);
        const detail::RoutineCoroutine root = std::exchange(control->root, {});
        root.destroy();
    }
}

size_t Engine::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& control) { return control->running; }));
}

} // namespace ruckus

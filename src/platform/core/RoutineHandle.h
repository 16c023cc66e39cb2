#pragma once

#include <memory>

namespace ruckus {

namespace detail {
struct RoutineControl;
} // namespace detail

/// Names a started routine for StopRoutine. Copyable; does not keep the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineControl> control) : control(std::move(control)) {}

    /// True until the routine finishes or is stopped.
    bool Running() const;
    explicit operator bool() const { return Running(); }

private:
    friend class Component;

    std::weak_ptr<detail::RoutineControl> control;
};

} // namespace ruckus

#pragma once

#include "platform/content/MethodArg.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class GameObject;

/// A call stored in content: which object, which of its components (by registered type name),
/// which method, and an optional constant argument. Without a constant, the event's own value
/// (a toggle's state, a slider's value) is passed to a method that takes one.
struct EventBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;

    /// Calls the method; false (logged) when the target's component or method is missing or the
    /// argument does not fit. A target that has been destroyed is skipped quietly.
    bool Invoke(const MethodArg& eventValue = {}) const;
};

} // namespace ruckus

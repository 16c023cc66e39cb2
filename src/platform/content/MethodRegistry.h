#pragma once

#include "platform/content/MethodArg.h"

#include <string_view>

namespace ruckus {

class Component;
class GameObject;

/// Calls component methods by name: the methods each ComponentType lists. Used by the bindings
/// of buttons and other widgets, and by animation events.
class MethodRegistry {
public:
    /// Calls the named method of the component's type. False (with a log line, no call) when
    /// the type has no such method or the argument does not fit its parameter.
    static bool Invoke(Component& component, std::string_view method, const MethodArg& arg = {});
    /// Calls the named method on every component of the object whose type has it, in component
    /// order (how animation events reach the components next to an animator). Returns how many ran.
    static int InvokeOnObject(GameObject& object, std::string_view method, const MethodArg& arg = {});
};

} // namespace ruckus

#pragma once

#include "platform/content/FieldSet.h"
#include "platform/content/MethodInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ruckus {

class Component;
class GameObject;

/// What content knows about one component type: its name in files, how to add it to an object,
/// its fields and the methods that bindings and animation events may call.
struct ComponentInfo {
    std::string name;
    std::type_index type;
    FieldSet fields;
    std::vector<MethodInfo> methods;
    /// Adds a new component of this type (Awake follows the object's activation rules).
    std::function<Component&(GameObject&)> add;
    /// The first component on the object that is of this type or derives from it; null if none.
    std::function<Component*(const GameObject&)> find;
    /// The component as a pointer to this exact type, as fields and methods expect their owner.
    std::function<void*(Component&)> owner;
    /// The type's OnValidate, run after content has set its fields; empty when it has none.
    std::function<void(Component&)> validate;

    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// "A, B, C" for messages.
    std::string MethodNames() const;
};

} // namespace ruckus

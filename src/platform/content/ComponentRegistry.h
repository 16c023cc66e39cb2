#pragma once

#include "platform/content/ComponentInfo.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ruckus {

class Component;

/// Every component type that content may name, filled by the ComponentType registrars in the
/// components' own source files before main runs.
class ComponentRegistry {
public:
    static void Add(ComponentInfo info);
    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(std::type_index type);
    /// The registration of the component's exact type; null for an unregistered type.
    static const ComponentInfo* Of(const Component& component);
    /// Every registration, sorted by name.
    static std::vector<const ComponentInfo*> All();
    /// Registration faults: fields whose enum or record types are not registered. Empty when all
    /// is well; a test keeps it that way.
    static std::vector<std::string> Check();
};

} // namespace ruckus

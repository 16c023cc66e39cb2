/*
 * Finds a component's registered type, then the method by name, and calls it through its
 * type-erased invoke. A single call logs an unknown method as an error, while a call on a whole
 * object passes over components that lack it. Both log an argument that does not fit.
 */
#include "platform/content/MethodRegistry.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

namespace {

constexpr std::string_view kTag = "content";

// Sets info even when the method is missing, so the caller can name the type in its message; info
// is null for an unregistered type.
const MethodInfo* FindMethod(const Component& component, std::string_view method,
                             const ComponentInfo*& info) {
    info = ComponentRegistry::Of(component);
    return info != nullptr ? info->FindMethod(method) : nullptr;
}

bool Call(Component& component, const ComponentInfo& info, const MethodInfo& method, const MethodArg& arg) {
    // invoke casts its void pointer straight to the registered type, so the pointer must come from
    // info.owner and not from the Component address.
    if (method.invoke(info.owner(component), arg)) {
        return true;
    }
    Log::Error(kTag, "{}.{} on \"{}\" takes {}: the call was dropped", info.name, method.name,
               component.Name(), method.ParamDescription());
    return false;
}

} // namespace

bool MethodRegistry::Invoke(Component& component, std::string_view method, const MethodArg& arg) {
    const ComponentInfo* info = nullptr;
    const MethodInfo* found = FindMethod(component, method, info);
    if (found == nullptr) {
        Log::Error(kTag, "{} on \"{}\" has no method \"{}\" to call",
                   info ? info->name : "an unregistered component", component.Name(), method);
        return false;
    }
    return Call(component, *info, *found, arg);
}

int MethodRegistry::InvokeOnObject(GameObject& object, std::string_view method, const MethodArg& arg) {
    int called = 0;
    // A method may add or remove components of the object, so the list is taken first and each
    // entry is looked up again through a Ref.
    std::vector<Ref<Component>> components;
    for (Component* component : object.GetComponents<Component>()) {
        components.emplace_back(component);
    }
    for (const auto& component : components) {
        const ComponentInfo* info = nullptr;
        const MethodInfo* found = component ? FindMethod(*component, method, info) : nullptr;
        // With three components, one lacking the method and one refusing the argument, the result
        // is 1. Components added by a called method are not in the list and are not called.
        if (found != nullptr && Call(*component, *info, *found, arg)) {
            ++called;
        }
    }
    return called;
}

} // namespace ruckus

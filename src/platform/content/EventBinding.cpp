/*
 * Carries out a method call that content stored as names. Invoke looks up the component type, the
 * component on the target and the method anew on each call, then passes either the stored constant
 * or the event's value.
 */
#include "platform/content/EventBinding.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ruckus {

namespace {

constexpr std::string_view kTag = "content";

} // namespace

bool EventBinding::Invoke(const MethodArg& eventValue) const {
    GameObject* object = target.Get();
    if (object == nullptr) {
        // An empty target is not an error, so nothing is logged.
        return false;
    }
    const ComponentInfo* info = ComponentRegistry::Find(component);
    Component* found = info != nullptr ? info->find(*object) : nullptr;
    const MethodInfo* called = info != nullptr ? info->FindMethod(method) : nullptr;
    if (found == nullptr || called == nullptr) {
        Log::Error(kTag, "binding to {}.{} on \"{}\": no such component or method", component, method,
                   object->Name());
        return false;
    }
    // monostate means that content gave no constant. A constant wins over the event's value, so a
    // binding with the constant false passes false even when a toggle sends true.
    const bool hasConstant = !std::holds_alternative<std::monostate>(arg);
    const MethodArg& passed = hasConstant ? arg : eventValue;
    if (!called->invoke(info->owner(*found), passed)) {
        Log::Error(kTag, "binding to {}.{} on \"{}\": the method takes {}", component, method, object->Name(),
                   called->ParamDescription());
        return false;
    }
    return true;
}

} // namespace ruckus

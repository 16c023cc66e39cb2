/*
 * Looks up a component type's callable methods by exact name and lists them for messages, giving
 * "none" when there are none.
 */
#include "platform/content/ComponentInfo.h"

#include <algorithm>

namespace ruckus {

// The result points into the methods vector, so changing that vector can invalidate it.
const MethodInfo* ComponentInfo::FindMethod(std::string_view methodName) const {
    const auto found = std::find_if(methods.begin(), methods.end(),
                                    [&](const MethodInfo& m) { return m.name == methodName; });
    return found == methods.end() ? nullptr : &*found;
}

std::string ComponentInfo::MethodNames() const {
    std::string names;
    for (const auto& method : methods) {
        names += names.empty() ? method.name : ", " + method.name;
    }
    return names.empty() ? "none" : names;
}

} // namespace ruckus

#pragma once

#include "platform/content/ReadContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace ruckus {

/// One content-settable member of a component or record type, with its value type erased.
/// `owner` is always a pointer to the exact registered type the field belongs to.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json& value, ReadContext& context)> read;
    /// Enum and record types the value type uses; each must be registered for content.
    std::vector<std::type_index> enumTypes;
    std::vector<std::type_index> recordTypes;
};

} // namespace ruckus

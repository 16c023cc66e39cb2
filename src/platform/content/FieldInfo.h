#pragma once

#include "platform/content/ReadContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace ruckus {

class ReferenceRemap;

/// One content-settable member of a component or record type, with its value type erased.
/// `owner` is always a pointer to the exact registered type the field belongs to.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json& value, ReadContext& context)> read;
    /// Points the member's references at the copy's objects; empty when the type holds none.
    std::function<void(void* owner, const ReferenceRemap& remap)> remap;
    /// Enum and record types the value type uses; each must be registered for content.
    std::vector<std::type_index> enumTypes;
    std::vector<std::type_index> recordTypes;
};

} // namespace ruckus

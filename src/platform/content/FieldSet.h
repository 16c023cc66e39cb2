#pragma once

#include "platform/content/FieldInfo.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace ruckus {

/// The fields of one component or record type.
class FieldSet {
public:
    FieldSet() = default;
    explicit FieldSet(std::vector<FieldInfo> fields) : fields(std::move(fields)) {}

    const FieldInfo* Find(std::string_view name) const;
    const std::vector<FieldInfo>& Fields() const { return fields; }

    /// Reads every member of the JSON object `value` into `owner`, skipping the `reserved` keys;
    /// a member that names no field is an error naming `ownerName`.
    void Read(void* owner, const nlohmann::json& value, ReadContext& context, std::string_view ownerName,
              std::initializer_list<std::string_view> reserved = {}) const;

private:
    std::vector<FieldInfo> fields;
};

} // namespace ruckus

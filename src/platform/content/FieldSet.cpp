/*
 * Fills an object's registered members from a JSON object, driven by the keys in the JSON and not
 * by the field list. A field the JSON leaves out therefore keeps the value it had.
 */
#include "platform/content/FieldSet.h"

#include <algorithm>

namespace ruckus {

const FieldInfo* FieldSet::Find(std::string_view name) const {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

// `owner` must point to the type these fields were registered for, since each read function casts
// it back unchecked.
void FieldSet::Read(void* owner, const nlohmann::json& value, ReadContext& context,
                    std::string_view ownerName, std::initializer_list<std::string_view> reserved) const {
    if (!value.is_object()) {
        context.Error("expected an object with the fields of {}", ownerName);
        return;
    }
    for (const auto& [key, member] : value.items()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) {
            continue;
        }
        // Entered before the lookup, so errors inside the member and the unknown-field error are
        // both placed at this key. An unknown key does not stop the others from being read.
        const auto scope = context.Enter(key);
        if (const FieldInfo* field = Find(key)) {
            field->read(owner, member, context);
        } else {
            context.Error("{} has no field \"{}\"", ownerName, key);
        }
    }
}

} // namespace ruckus

/*
 * Maps C++ enum types to the value names content uses for them. Registrations go into one shared
 * table through Add, and readers get an entry from Find and translate through it in either
 * direction.
 */
#include "platform/content/EnumRegistry.h"

#include "platform/core/Log.h"

#include <unordered_map>

namespace ruckus {

namespace {

std::unordered_map<std::type_index, EnumInfo>& Enums() {
    // Built on first use, because registrars in other source files may run before this file's own
    // statics are initialised.
    static std::unordered_map<std::type_index, EnumInfo> enums;
    return enums;
}

} // namespace

std::optional<int64_t> EnumInfo::ValueOf(std::string_view valueName) const {
    for (const auto& [n, value] : values) {
        if (n == valueName) {
            return value;
        }
    }
    return std::nullopt;
}

// When several names share a number, the first one listed is returned. The pointer leads into this
// EnumInfo.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [n, v] : values) {
        if (v == value) {
            return &n;
        }
    }
    return nullptr;
}

void EnumRegistry::Add(std::type_index type, EnumInfo info) {
    // Copied first, because info is moved from before the message needs its name.
    const std::string name = info.name;
    if (!Enums().emplace(type, std::move(info)).second) {
        Log::Error("content", "enum type {} is registered twice; the first registration stays", name);
    }
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    const auto found = Enums().find(type);
    return found == Enums().end() ? nullptr : &found->second;
}

} // namespace ruckus

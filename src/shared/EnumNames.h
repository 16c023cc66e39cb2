#pragma once

#include "platform/content/EnumRegistry.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ruckus {

/// The name of an enum value as content and scenes write it ("Dust" for MapID::Dust); empty for a
/// value that has no name.
template <class E>
std::string EnumName(E value) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    const std::string* name = info ? info->NameOf(static_cast<int64_t>(value)) : nullptr;
    return name ? *name : std::string();
}

/// The enum value with this name, or none.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    const auto value = info ? info->ValueOf(name) : std::nullopt;
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

/// Every value name of the enum, in declaration order.
template <class E>
std::vector<std::string> EnumNames() {
    std::vector<std::string> names;
    if (const EnumInfo* info = EnumRegistry::Find(typeid(E))) {
        for (const auto& [name, value] : info->values) {
            names.push_back(name);
        }
    }
    return names;
}

/// The enum value whose name matches this one in any letter case ("dust" for MapID::Dust), or none.
template <class E>
std::optional<E> EnumFromAnyCase(std::string_view name) {
    const auto same = [name](std::string_view other) {
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const std::string& candidate : EnumNames<E>()) {
        if (same(candidate)) {
            return EnumFromName<E>(candidate);
        }
    }
    return std::nullopt;
}

} // namespace ruckus

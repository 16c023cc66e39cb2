#pragma once

#include "platform/content/EnumRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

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

} // namespace ruckus

#pragma once

#include "platform/content/EnumRegistry.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ruckus {

/// Registers an enum's value names, from a static object in the enum's own source file:
/// `static const EnumType<TeamID> teamIds{"TeamID", {{"None", TeamID::None}, ...}};`
template <class E>
class EnumType {
    static_assert(std::is_enum_v<E>, "EnumType registers enum types only");

public:
    EnumType(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
        EnumInfo info{std::string(name), {}};
        for (const auto& [valueName, value] : values) {
            info.values.emplace_back(std::string(valueName), static_cast<int64_t>(value));
        }
        EnumRegistry::Add(typeid(E), std::move(info));
    }
};

} // namespace ruckus

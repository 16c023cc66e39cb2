#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

namespace ruckus {

/// A value of one of the game's enumerations (a team, say) as its number. The wire knows none of
/// them: whoever reads one maps the number to its enumeration and numbers it does not know to a
/// safe value (see RpcRegistry).
struct EnumValue {
    int32_t number = 0;

    constexpr EnumValue() = default;
    constexpr explicit EnumValue(int32_t number) : number(number) {}
    template <class E>
    requires std::is_enum_v<E>
    constexpr EnumValue(E value) : number(static_cast<int32_t>(value)) {}

    friend constexpr bool operator==(EnumValue, EnumValue) = default;
};

/// One value of a remote call argument, a room property, instantiation data or a stream sample.
/// The index of each alternative is its tag on the wire: append new kinds, never reorder.
using NetValue =
    std::variant<int32_t, float, uint8_t, std::string, Vector3, EnumValue, double, bool, Vector2, Quaternion>;

/// Room properties by key.
using Properties = std::map<std::string, NetValue, std::less<>>;

/// The room property that holds a room's password. The server keeps it to itself.
inline constexpr std::string_view PasswordKey = "pass";

/// A value as a log would show it; a long text is cut short.
std::string NetValueText(const NetValue& value);

/// Properties as a log would show them; a password is never printed.
std::string PropertiesText(const Properties& properties);

} // namespace ruckus

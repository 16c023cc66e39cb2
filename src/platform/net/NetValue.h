#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace ruckus {

/// One value of a remote call argument, a room property, instantiation data or a stream sample.
/// The index of each alternative is its tag on the wire: append new kinds, never reorder.
using NetValue =
    std::variant<int32_t, float, uint8_t, std::string, Vector3, TeamID, double, bool, Vector2, Quaternion>;

/// Room properties by key.
using Properties = std::map<std::string, NetValue, std::less<>>;

/// The room property that holds a room's password. The server keeps it to itself.
inline constexpr std::string_view PasswordKey = "pass";

/// A value as a log would show it; a long text is cut short.
std::string NetValueText(const NetValue& value);

/// Properties as a log would show them; a password is never printed.
std::string PropertiesText(const Properties& properties);

} // namespace ruckus

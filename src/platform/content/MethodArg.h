#pragma once

#include <string>
#include <variant>

namespace ruckus {

/// The one optional argument of a method invoked by name: what a content binding stores as its
/// constant, or the value a widget passes along (a toggle's state, a slider's value).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace ruckus

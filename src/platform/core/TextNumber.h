#pragma once
#include <charconv>
#include <string_view>
#include <system_error>

namespace ruckus {

/// Reads text that is one number and nothing else (no trailing characters) into
/// out; out is left as it was when the text is not such a number.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = parsed;
    return true;
}

/// The same, accepting only numbers within minimum..maximum (NaN never is).
template <class T>
bool ParseNumber(std::string_view text, T& out, T minimum, T maximum) {
    T parsed{};
    if (!ParseNumber(text, parsed) || !(parsed >= minimum && parsed <= maximum)) {
        return false;
    }
    out = parsed;
    return true;
}

} // namespace ruckus

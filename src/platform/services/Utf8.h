#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ruckus {

/// Text helpers that count characters, not bytes, so names and chat in Russian are never cut
/// inside a character. A malformed byte counts as one character of its own.
class Utf8 {
public:
    /// Number of characters in `text`.
    static size_t Length(std::string_view text);
    /// The first `chars` characters of `text` (all of it when it is shorter).
    static std::string Left(std::string_view text, size_t chars);
    /// `text` without white space (ASCII and Unicode spaces and line breaks) at both ends.
    static std::string Trim(std::string_view text);
    /// `text` without white space at its start.
    static std::string TrimStart(std::string_view text);
    /// `text` without white space at its end.
    static std::string TrimEnd(std::string_view text);

private:
    static size_t CharEnd(std::string_view text, size_t start);
    static size_t SpaceEnd(std::string_view text, size_t start);
    static size_t ContentEnd(std::string_view text);
};

} // namespace ruckus

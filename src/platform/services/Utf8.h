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
    /// The longest start of `text` made of whole characters that fits in `maxBytes` bytes (wire
    /// bounds count bytes).
    static std::string LeftBytes(std::string_view text, size_t maxBytes);
    /// `text` without control characters (C0 and C1 controls, DEL, the line and paragraph
    /// separators), so text from other players cannot break lines on screen or in the log.
    static std::string WithoutControls(std::string_view text);

private:
    static size_t CharEnd(std::string_view text, size_t start);
    static size_t SpaceEnd(std::string_view text, size_t start);
    static size_t ContentEnd(std::string_view text);
};

} // namespace ruckus

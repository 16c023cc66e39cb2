/*
 * Formats wire values for log lines: a visitor picks the text for each kind of value, and
 * PropertiesText joins those texts by key.
 */
#include "platform/net/NetValue.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

/// Longer texts are cut in a log line: a peer's value may be half a kilobyte.
constexpr size_t ShownTextBytes = 64;

std::string QuotedText(const std::string& value) {
    if (value.size() <= ShownTextBytes) {
        return fmt::format("\"{}\"", value);
    }
    // The text is longer than the limit here, so the byte at the cut exists. If a three-byte UTF-8
    // character fills bytes 63 to 65, byte 64 is a continuation byte, the cut steps back to 63 and
    // the whole character is left out.
    size_t cut = ShownTextBytes;
    // Never in the middle of a character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        cut -= 1;
    }
    return fmt::format("\"{}...\" ({} bytes)", value.substr(0, cut), value.size());
}

struct ValueText {
    std::string operator()(int32_t value) const { return fmt::format("{}", value); }
    std::string operator()(float value) const { return fmt::format("{}", value); }
    std::string operator()(uint8_t value) const { return fmt::format("{}b", value); }
    std::string operator()(const std::string& value) const { return QuotedText(value); }
    std::string operator()(Vector3 value) const {
        return fmt::format("({}, {}, {})", value.x, value.y, value.z);
    }
    std::string operator()(EnumValue value) const { return fmt::format("enum {}", value.number); }
    std::string operator()(double value) const { return fmt::format("{}", value); }
    // Without its own overload a bool would promote to int32_t and print as 1 or 0.
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(Vector2 value) const { return fmt::format("({}, {})", value.x, value.y); }
    std::string operator()(Quaternion value) const {
        return fmt::format("({}, {}, {}, {})", value.x, value.y, value.z, value.w);
    }
};

} // namespace

std::string NetValueText(const NetValue& value) {
    return std::visit(ValueText{}, value);
}

std::string PropertiesText(const Properties& properties) {
    std::string text = "{";
    for (const auto& [key, value] : properties) {
        if (key == PasswordKey) {
            continue;
        }
        // The separator depends on the text so far, not on the position in the map, so a skipped
        // password leaves no stray comma: pass and size=4 give {size: 4}.
        text += fmt::format("{}{}: {}", text.size() > 1 ? ", " : "", key, NetValueText(value));
    }
    return text + "}";
}

} // namespace ruckus

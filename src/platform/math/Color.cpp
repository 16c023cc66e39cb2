/*
 * Turns colours into hex text and back, builds them from hue, saturation and value, and blends
 * them. Writing clamps each channel before scaling to a byte, while parsing needs no clamp because
 * two hex digits cannot exceed 255.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace ruckus {

namespace {

int ToByte(float channel) {
    // Halves go to the even byte: 0.5 gives 127.5, then 128, written as "80".
    return Mathf::RoundToInt(Mathf::Clamp01(std::isnan(channel) ? 0.0f : channel) * 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string Color::ToHexRGB() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Alpha starts at 1, so six digits give an opaque colour.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[i * 2]);
        const int low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves out untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color Color::HSVToRGB(float h, float s, float v) {
    const float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The whole part picks a sixth of the colour wheel and f is the position inside it. For (0.25,
    // 1, 1), hue is 1.5, sector 1 and f 0.5, giving (0.5, 1, 0).
    const int sector = Mathf::FloorToInt(hue) % 6;
    const float f = hue - std::floor(hue);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace ruckus

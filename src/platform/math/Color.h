#pragma once

#include <string>
#include <string_view>

namespace ruckus {

/// An RGBA colour with float channels in [0,1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static const Color White;
    static const Color Black;
    static const Color Clear;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Gray;

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// "RRGGBB" in upper-case hex, each channel clamped and rounded to 0..255 (alpha left out).
    std::string ToHexRGB() const;
    /// Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#'; false for anything else.
    static bool TryParseHex(std::string_view text, Color& out);
    /// Hue, saturation and value in [0,1] (hue wraps) to an opaque colour.
    static Color HSVToRGB(float h, float s, float v);
    static Color Lerp(Color a, Color b, float t);

    friend constexpr bool operator==(Color x, Color y) = default;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace ruckus

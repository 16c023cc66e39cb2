#pragma once

#include <cmath>
#include <limits>

namespace ruckus {

/// Scalar helpers in the game's units (degrees, seconds, world units).
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// Interpolates with t clamped to [0,1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0,1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);

    /// Wraps t into [0, length).
    static float Repeat(float t, float length);
    /// The signed shorter-arc difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Interpolates angles in degrees along the shorter arc, t clamped.
    static float LerpAngle(float a, float b, float t);

    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// A critically damped spring towards target that never overshoots it. velocity is carried
    /// between calls by the caller.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// As above, with the running frame's delta time.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity);

    // Float to int conversions saturate at the int range; NaN gives 0.
    static int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }
    static int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
    /// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float value) { return SaturateToInt(std::nearbyint(value)); }
    /// Truncates toward zero.
    static int TruncToInt(float value) { return SaturateToInt(std::trunc(value)); }
    static int SaturateToInt(double value);

    /// True when a and b differ by no more than float rounding at their magnitude.
    static bool Approximately(float a, float b);

    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

} // namespace ruckus

/*
 * Defines a small value type that is passed by copy and holds no resources. The compound operators
 * do the component arithmetic and the binary ones are built on them, so a change to the former
 * reaches both. Simple operations are constexpr, while those that need a square root, the clock or
 * the shared templates are defined out of line.
 */
#pragma once

#include "platform/math/Mathf.h"

namespace ruckus {

/// A 2-D vector of 32-bit floats; screen positions are pixels from the bottom-left corner, y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only const here because the type is incomplete inside its own body; the inline constexpr
    // definitions after the struct supply the values.
    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 Up;
    static const Vector2 Down;
    static const Vector2 Left;
    static const Vector2 Right;

    float Magnitude() const;
    // Avoids the square root, so prefer it for comparing lengths, against a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector scaled to length 1, or zero when it is (nearly) zero.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    bool IsFinite() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b);
    // Clamps t to 0..1, unlike LerpUnclamped, which runs past both ends.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    // Lands exactly on target once it is within maxDistanceDelta; a negative delta moves away from
    // it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    /// Mathf::SmoothDamp on vectors, clamping the whole change to maxSpeed * smoothTime.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// As above, with the running frame's delta time.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Zero is not checked for: the result is then infinite or NaN, which is why Normalized tests
    // the length first.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // The left operand is a copy, so changing it leaves the caller's vector alone.
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
    // Compares components exactly, with no tolerance; a vector holding NaN is unequal even to
    // itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector2 Vector2::Up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::Down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::Left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::Right{1.0f, 0.0f};

} // namespace ruckus

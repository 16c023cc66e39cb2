#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// A rotation as a unit quaternion (x, y, z, w) of 32-bit floats.
///
/// Euler angles are degrees applied about Z (roll), then X (pitch), then Y (yaw):
/// Euler(x, y, z) = Ry(y) * Rx(x) * Rz(z). In the left-handed, Y-up world a positive yaw turns
/// right (forward becomes +X at 90), a positive pitch looks down and a positive roll raises the
/// right side.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion Identity;

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// The Euler angles of this rotation, each in [0, 360). Pitch comes out in [0,90] or [270,360);
    /// at straight up or down (gimbal lock) the roll is 0 and the yaw carries the rest.
    Vector3 EulerAngles() const;

    /// A rotation of angleDeg about axis (identity for a zero axis).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    /// The rotation whose forward is forward and whose up is as close to up as possible. Valid
    /// for any input: a zero forward gives identity, and a forward parallel to up gives the
    /// rotation that pitches straight to it (keeping +X as right).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    /// The shortest rotation that turns direction from into direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Spherical interpolation along the shorter arc, t clamped to [0,1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to [0,1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    /// This rotation at unit length; identity when it is (nearly) zero.
    Quaternion Normalized() const;
    bool IsFinite() const;

    /// Applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace ruckus

/*
 * Builds, converts and blends rotations. Most results pass through Normalized, which turns a
 * degenerate quaternion into identity, and zero directions or axes are answered with identity
 * before any division. LookRotation makes three perpendicular axes and hands them to FromBasis;
 * RotateTowards measures with Angle and then steps with SlerpUnclamped. Since q and -q are the
 * same rotation, blending and measuring both allow for the sign of the dot product.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

float WrapDegrees(float radians) {
    // atan2 yields angles on both sides of zero; wrapping turns -90 into 270.
    return Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
}

/// The rotation whose local axes are the given orthonormal columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is well away from zero, because the others are
    // divided by it. A half turn about Y has trace -1 and m11 largest, so s is 4 and the result is
    // (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

// Reads the angles from matrix entries: m12 is -sin(pitch), m10 and m11 are cos(pitch) times the
// sine and cosine of roll, and m02 and m22 the same for yaw. The formulas hold only for a unit
// quaternion; nothing here normalises it.
Vector3 Quaternion::EulerAngles() const {
    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle.
    const float m12 = 2.0f * (y * z - w * x);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    // A root is never negative, which keeps pitch within 90 degrees of level.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, cosPitch);
    // Within about 0.006 degrees of vertical, the yaw and roll entries shrink to rounding noise,
    // so they are not used there.
    if (cosPitch > 1e-4f) {
        return {WrapDegrees(pitch), WrapDegrees(std::atan2(m02, m22)), WrapDegrees(std::atan2(m10, m11))};
    }
    // Straight up or down: yaw and roll turn about the same axis, so roll is folded into yaw.
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero) {
        return Identity;
    }
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero) {
        return Identity;
    }
    Vector3 right = Vector3::Cross(up, f);
    // The cross product vanishes when up is zero or parallel to forward, so world up is tried
    // next.
    if (right.SqrMagnitude() < 1e-10f) {
        right = Vector3::Cross(Vector3::Up, f);
    }
    if (right.SqrMagnitude() < 1e-10f) {
        // Forward is straight up or down: pitch to it and keep +X as right.
        right = Vector3::Cross(f.y > 0.0f ? Vector3::Back : Vector3::Forward, f);
    }
    right.Normalize();
    // f and right are perpendicular unit vectors, so their cross product already has unit length.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero || b == Vector3::Zero) {
        return Identity;
    }
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) {
        return Identity;
    }
    // Opposite directions leave no unique axis, and both the cross product and 1 + d vanish. Any
    // perpendicular axis serves; Up replaces Right when a lies along X.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right, a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up, a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // (axis * sin, 1 + cos) points the same way as the half-angle quaternion, so normalising is
    // enough. At 90 degrees the cross product has length 1 and w is 1, and both become 0.7071.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Flipping b keeps its rotation but makes the blend take the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // For rotations closer than about 3.6 degrees the sine nears zero, so the linear weights stay
    // and the final normalising restores unit length.
    if (cosine < 0.9995f) {
        const float angle = std::acos(std::min(cosine, 1.0f));
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flips b's weight instead of b itself, for the same shorter arc as in SlerpUnclamped.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The exact comparison works because Angle returns 0 for anything under about 0.16 degrees; it
    // also guards the division.
    if (angle == 0.0f) {
        return to;
    }
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. There is no lower clamp, so a
    // negative limit extrapolates away from to.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

// Dividing the conjugate by the squared length inverts quaternions that are not unit length too.
Quaternion Quaternion::Inverse(Quaternion q) {
    const float norm = Dot(q, q);
    if (norm < 1e-20f) {
        return Identity;
    }
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // The negated test also sends a NaN length to identity.
    if (!(length > 1e-6f)) {
        return Identity;
    }
    return {x / length, y / length, z / length, w / length};
}

bool Quaternion::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

} // namespace ruckus

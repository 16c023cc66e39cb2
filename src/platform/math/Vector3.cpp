/*
 * Implements the three-component vector operations, including the angle, projection and spherical
 * interpolation that the two-component type lacks. Slerp combines Angle, Cross and a quaternion
 * rotation, and ProjectOnPlane is what Project leaves over. Near-zero lengths are tested before
 * dividing, so degenerate input takes a defined fallback.
 */
#include "platform/math/Vector3.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

constexpr float kNormalizeEpsilon = 1e-5f;

} // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Zero;
}

bool Vector3::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // One root of the product replaces two separate lengths.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // A vector this short has no usable direction to turn, so the blend runs in a straight line.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float angle = Angle(dirA, dirB);
    if (angle < 1e-3f) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 axis = Cross(dirA, dirB);
    // Both directions have unit length, so this is the squared sine of their angle; near zero the
    // cross product gives no axis.
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis turns one into the other.
        axis = Cross(dirA, std::fabs(dirA.y) < 0.99f ? Up : Right);
    }
    const Vector3 dir = Quaternion::AngleAxis(angle * t, axis) * dirA;
    // The length blends apart from the direction: from 2 to 4 at t 0.25 it is 2.5.
    return dir * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < 1e-15f) {
        return Zero;
    }
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With a near-zero normal Project returns Zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    // Works per component, so the result may equal neither input; NavGeometry grows its bounds
    // this way.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

} // namespace ruckus

/*
 * Implements the vector arithmetic that the header only declares. Lengths all come from Magnitude,
 * clamped interpolation from the unclamped form, while stepping, length clamping and damping run
 * in templates shared with Vector3.
 */
#include "platform/math/Vector2.h"

#include "platform/core/Time.h"
#include "platform/math/VectorOps.h"

#include <cmath>

namespace ruckus {

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    // A length of 1e-5 or less gives Zero instead of a huge quotient, and so does a NaN length,
    // because it fails the comparison.
    return length > 1e-5f ? *this / length : Zero;
}

bool Vector2::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y);
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed) {
    // Each call advances velocity by a whole frame, so a second call in the same frame moves the
    // spring twice.
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

} // namespace ruckus

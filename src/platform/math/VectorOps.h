#pragma once

#include <algorithm>
#include <cmath>

namespace ruckus {

/// The coefficients of Mathf::SmoothDamp's critically damped spring for one step: omega is the
/// spring's stiffness and decay an approximation of exp(-omega * deltaTime).
struct SmoothDampSpring {
    float omega;
    float decay;

    static SmoothDampSpring For(float smoothTime, float deltaTime) {
        const float omega = 2.0f / std::max(0.0001f, smoothTime);
        const float x = omega * deltaTime;
        return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
    }
};

// Shared by Vector2 and Vector3, which provide Dot, SqrMagnitude and the arithmetic.

template <class V>
V ClampMagnitudeOf(V v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

template <class V>
V MoveTowardsOf(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float distance = std::sqrt(delta.SqrMagnitude());
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

/// Mathf::SmoothDamp on vectors; the change per call is clamped as a whole to maxSpeed * smoothTime.
template <class V>
V SmoothDampOf(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    const SmoothDampSpring spring = SmoothDampSpring::For(smoothTime, deltaTime);
    const V change = ClampMagnitudeOf(current - target, maxSpeed * std::max(0.0001f, smoothTime));
    const V temp = (velocity + change * spring.omega) * deltaTime;
    velocity = (velocity - temp * spring.omega) * spring.decay;
    V output = current - change + (change + temp) * spring.decay;
    // Never pass the real target: stop on it.
    if (V::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V{};
    }
    return output;
}

} // namespace ruckus

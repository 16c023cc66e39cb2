#pragma once

#include <algorithm>

namespace ruckus {

/// The critically damped spring of Mathf::SmoothDamp for any vector type with Dot and
/// ClampMagnitude; the change per call is clamped as a whole to maxSpeed * smoothTime.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V clampedTarget = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = clampedTarget + (change + temp) * decay;
    // Never pass the real target: stop on it.
    if (V::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V{};
    }
    return output;
}

} // namespace ruckus

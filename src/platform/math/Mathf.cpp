/*
 * Does the scalar work of wrapping, stepping, smoothing and comparing floats. The angle functions
 * rest on DeltaAngle, which rests on Repeat, so they share its wrapping. SmoothDamp keeps no state
 * of its own: the caller must pass the same velocity back on each call.
 */
#include "platform/math/Mathf.h"

#include "platform/core/Time.h"
#include "platform/math/VectorOps.h"

#include <algorithm>

namespace ruckus {

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. Reversed ends still work: (10, 0, 2.5) gives 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Floor, unlike truncation, lifts negatives: -30 with length 360 gives -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t; the range is half-open.
    return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta never passes this test, so the value moves away from target.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        // The result continues from current and is not wrapped: 350 towards 10 with a step of 30
        // gives 370.
        return current + delta;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    const SmoothDampSpring spring = SmoothDampSpring::For(smoothTime, deltaTime);
    const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    // Limiting the distance the spring sees limits its pull; an infinite maxSpeed leaves it whole.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    float output = current - change + (change + temp) * spring.decay;
    // Never pass the real target: stop on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

int Mathf::SaturateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Double holds both int limits exactly; as a float the upper one would round up past the range
    // and the cast would be undefined.
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, low, high));
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, with a fixed floor near
    // zero.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

} // namespace ruckus

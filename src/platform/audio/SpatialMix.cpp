/*
 * Turns positions into a gain and a pan by computing the fully 3-D result and blending it with
 * plain, centred sound. Unusable positions or blends fall back to the plain part.
 */
#include "platform/audio/SpatialMix.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// Closer than this the source is on no side of the listener.
constexpr float kCentreDistance = 1e-3f;

float Attenuation(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) {
        return 1.0f;
    }
    if (distance >= maxDistance) {
        return 0.0f;
    }
    // With distances 2 and 10, a source at 4 gets 1 - 2/8 = 0.75. When minDistance is not below
    // maxDistance, one of the tests above has already returned, so this never divides by zero.
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

} // namespace

SpatialMix SpatialMix::Of(Vector3 listenerPosition, Vector3 listenerRight, Vector3 sourcePosition,
                          float spatialBlend, float minDistance, float maxDistance) {
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
    const Vector3 offset = sourcePosition - listenerPosition;
    if (!offset.IsFinite() || !listenerRight.IsFinite()) {
        // Nowhere to place it: only the plain part is heard.
        return {1.0f - blend, 0.0f};
    }
    const float distance = offset.Magnitude();
    const float attenuation = Attenuation(distance, minDistance, maxDistance);
    float side = 0.0f;
    const float rightLength = listenerRight.Magnitude();
    if (distance > kCentreDistance && rightLength > 0.0f) {
        // The cosine of the angle to the right axis; clamping absorbs rounding just past 1.
        side = std::clamp(Vector3::Dot(offset, listenerRight) / (distance * rightLength), -1.0f, 1.0f);
    }
    return {1.0f - blend + blend * attenuation, blend * side};
}

} // namespace ruckus

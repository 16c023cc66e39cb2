#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// How loud and from which side a source sounds to the listener.
struct SpatialMix {
    /// 0..1, multiplies the source's volume.
    float gain = 1.0f;
    /// -1 fully left .. 1 fully right.
    float pan = 0.0f;

    /// The mix of a source at sourcePosition for a listener at listenerPosition whose right is
    /// listenerRight. The 3-D part, weighted by spatialBlend (0 plain, 1 fully 3-D), is full up to
    /// minDistance, falls off linearly to nothing at maxDistance, and pans to the side the source
    /// is on; the rest is heard in full from the middle.
    static SpatialMix Of(Vector3 listenerPosition, Vector3 listenerRight, Vector3 sourcePosition,
                         float spatialBlend, float minDistance, float maxDistance);
};

} // namespace ruckus

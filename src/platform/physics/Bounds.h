/*
 * Stores a box as its center and half-size, and derives corners and full size on demand.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    // Corners (0, 0, 0) and (4, 2, 2) give center (2, 1, 1) and extents (2, 1, 1).
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // Points on a face count as inside. A NaN coordinate fails its comparison and gives false.
    bool Contains(Vector3 point) const {
        const Vector3 low = Min();
        const Vector3 high = Max();
        return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }
};

} // namespace ruckus

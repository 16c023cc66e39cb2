#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward;

    Ray() = default;
    /// The direction is normalised (a zero one stays zero).
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    /// The point distance units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace ruckus

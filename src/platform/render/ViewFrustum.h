#pragma once

#include "platform/math/Vector3.h"

#include <array>

namespace ruckus {

struct Matrix4x4;

/// The six planes bounding what a camera sees, taken from its view-projection matrix; the
/// renderer skips what lies wholly outside, since a software renderer shades every vertex it is
/// given before it clips.
class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4x4& viewProjection);

    /// False only when the sphere lies wholly outside.
    bool Sees(Vector3 centre, float radius) const;

private:
    struct Plane {
        Vector3 normal;
        float offset = 0.0f;
    };
    std::array<Plane, 6> planes;
};

} // namespace ruckus

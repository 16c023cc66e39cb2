#include "platform/render/ViewFrustum.h"

#include "platform/render/Matrix4x4.h"

namespace ruckus {

ViewFrustum::ViewFrustum(const Matrix4x4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is the last row plus
    // or minus one of the others.
    const auto row = [&](int r) {
        return std::array<float, 4>{viewProjection.At(r, 0), viewProjection.At(r, 1), viewProjection.At(r, 2),
                                    viewProjection.At(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            const Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = normal.Magnitude();
            const float scale = length > 0.0f ? 1.0f / length : 0.0f;
            planes[static_cast<size_t>(axis * 2 + side)] = {normal * scale, (w[3] + sign * a[3]) * scale};
        }
    }
}

bool ViewFrustum::Sees(Vector3 centre, float radius) const {
    for (const Plane& plane : planes) {
        if (Vector3::Dot(plane.normal, centre) + plane.offset < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace ruckus

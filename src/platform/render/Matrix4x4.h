#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

namespace ruckus {

/// A 4x4 float matrix stored column by column (the order GL uniforms take), acting on column
/// vectors. The renderer's projection maps the game's left-handed frame (+Z forward) straight to
/// clip space, so no axis is flipped anywhere else.
struct Matrix4x4 {
    /// m[column * 4 + row].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translation(Vector3 offset);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Rotation(Quaternion rotation);
    /// Translation * Rotation * Scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// The inverse of a camera pose without scale: world to camera space.
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    /// Camera space (+Z forward) to clip space, GL depth range: near maps to -1, far to +1.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    /// Pixels with the origin at the bottom-left to clip space.
    static Matrix4x4 Orthographic(float width, float height);

    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    /// The full product with w = 1; the w of the result goes to outW.
    Vector3 MultiplyPoint(Vector3 p, float& outW) const;
    /// Below 0 when the matrix mirrors (turns triangles' winding round).
    float Determinant3x3() const;
    /// The inverse transpose of the upper 3x3 (for normals under non-uniform scale).
    Matrix4x4 NormalMatrix() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace ruckus

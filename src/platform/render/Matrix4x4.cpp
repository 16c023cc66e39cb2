/*
 * Builds the transforms that carry points from object to world, camera and clip space, and the
 * products that apply them. A new matrix starts as the identity, so a builder such as
 * Translation() writes only the cells that differ. Vectors stand on the right, so in a chain the
 * rightmost matrix acts first.
 */
#include "platform/render/Matrix4x4.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace ruckus {

Matrix4x4 Matrix4x4::Translation(Vector3 offset) {
    Matrix4x4 r;
    r.At(0, 3) = offset.x;
    r.At(1, 3) = offset.y;
    r.At(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r;
    r.At(0, 0) = scale.x;
    r.At(1, 1) = scale.y;
    r.At(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotation(Quaternion q) {
    Matrix4x4 r;
    const Vector3 columns[3] = {q * Vector3::Right, q * Vector3::Up, q * Vector3::Forward};
    for (int c = 0; c < 3; ++c) {
        r.At(0, c) = columns[c].x;
        r.At(1, c) = columns[c].y;
        r.At(2, c) = columns[c].z;
    }
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotation(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            // Scaling whole columns equals multiplying by Scale() on the right: scale.x = 2
            // doubles column 0 and leaves the others.
            r.At(row, c) *= s[c];
        }
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The transpose of a rotation is its inverse.
    Matrix4x4 r;
    const Matrix4x4 turn = Rotation(rotation);
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            r.At(row, c) = turn.At(c, row);
        }
    }
    // The inverse translation is the turned position negated: an unturned camera at z = -10 gets
    // +10, which puts the world origin 10 ahead.
    const Vector3 moved = r.MultiplyVector(position);
    r.At(0, 3) = -moved.x;
    r.At(1, 3) = -moved.y;
    r.At(2, 3) = -moved.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // The identity's 1 in the last cell would be added to w, which has to be camera z alone.
    r.m.fill(0.0f);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 this cell is 2 and the next -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    r.At(2, 2) = (far + near) / (far - near);
    r.At(2, 3) = -2.0f * far * near / (far - near);
    r.At(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float width, float height) {
    Matrix4x4 r;
    // At width 800, x = 0 lands on -1 and x = 800 on 2 - 1 = 1; z passes through unchanged.
    r.At(0, 0) = 2.0f / width;
    r.At(1, 1) = 2.0f / height;
    r.At(0, 3) = -1.0f;
    r.At(1, 3) = -1.0f;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p, float& outW) const {
    outW = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float w = 1.0f;
    // The w is dropped without dividing by it, so this suits matrices whose last row is 0, 0, 0,
    // 1, not a perspective one.
    return MultiplyPoint(p, w);
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

float Matrix4x4::Determinant3x3() const {
    const auto a = [this](int r, int c) { return At(r, c); };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

Matrix4x4 Matrix4x4::NormalMatrix() const {
    const auto a = [this](int r, int c) { return At(r, c); };
    const float det = Determinant3x3();
    Matrix4x4 r;
    // A flattening scale has no inverse, so the identity is returned. A tiny one ends here too:
    // 0.00005 on each axis gives 1.25e-13.
    if (std::abs(det) < 1e-12f) {
        return r;
    }
    const float inv = 1.0f / det;
    // The cofactor matrix divided by the determinant is the inverse transpose.
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (row + 1) % 3;
            const int r2 = (row + 2) % 3;
            const int c1 = (c + 1) % 3;
            const int c2 = (c + 2) % 3;
            // Stepping the indices round in a cycle builds in the cofactor's sign: row 0, column 1
            // gives a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), already negated.
            r.At(row, c) = (a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1)) * inv;
        }
    }
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, c);
            }
            r.At(row, c) = sum;
        }
    }
    return r;
}

} // namespace ruckus

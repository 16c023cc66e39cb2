/*
 * Collects static colliders into one world-space triangle list for the navigation mesh builder.
 * Boxes, spheres and capsules become eight corners and then twelve triangles, while mesh colliders
 * pass their triangles through one by one. Both routes meet in AddFacing, which fixes the winding,
 * and AddVertex, which appends the point and widens the bounds. Vertices are not shared between
 * triangles, so a box adds 36 of them.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <array>

namespace ruckus {

namespace {

/// Whether a collider is part of the unmoving scenery on one of the layers.
bool IsStaticSolid(const Collider& collider, LayerMask layers) {
    return collider.IsActiveAndEnabled() && !collider.IsTrigger() &&
           collider.AttachedRigidbody() == nullptr && layers.Contains(collider.GetGameObject().Layer());
}

/// The size of the box around a capsule of its own frame: long along its axis (0 x, 1 y, 2 z).
Vector3 CapsuleBox(const CapsuleCollider& capsule) {
    // A capsule of radius 0.5 and height 2 along y gives 1 x 2 x 1. A height below the diameter is
    // raised to it, since the round ends alone take that much.
    const float across = capsule.Radius() * 2.0f;
    const float along = std::max(capsule.Height(), across);
    Vector3 size{across, across, across};
    switch (capsule.Direction()) {
    case 0:
        size.x = along;
        break;
    case 2:
        size.z = along;
        break;
    default:
        size.y = along;
        break;
    }
    return size;
}

/// The normal that Recast computes for a triangle, which decides whether it is walkable.
Vector3 BuilderNormal(Vector3 a, Vector3 b, Vector3 c) {
    // The cross product of the two edges leaving a, not normalised, as only its sign is used.
    // Swapping b and c reverses it.
    const Vector3 e0 = b - a;
    const Vector3 e1 = c - a;
    return {e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
}

} // namespace

NavGeometry NavGeometry::FromStaticColliders(LayerMask layers) {
    NavGeometry geometry;
    for (const BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
        if (IsStaticSolid(*box, layers)) {
            geometry.AddBox(box->GetTransform(), box->Center(), box->Size());
        }
    }
    for (const SphereCollider* sphere : Object::FindObjectsOfType<SphereCollider>()) {
        if (IsStaticSolid(*sphere, layers)) {
            const float across = sphere->Radius() * 2.0f;
            geometry.AddBox(sphere->GetTransform(), sphere->Center(), {across, across, across});
        }
    }
    for (const CapsuleCollider* capsule : Object::FindObjectsOfType<CapsuleCollider>()) {
        if (IsStaticSolid(*capsule, layers)) {
            geometry.AddBox(capsule->GetTransform(), capsule->Center(), CapsuleBox(*capsule));
        }
    }
    for (const MeshCollider* mesh : Object::FindObjectsOfType<MeshCollider>()) {
        if (IsStaticSolid(*mesh, layers)) {
            geometry.AddMesh(mesh->GetTransform(), mesh->Vertices(), mesh->Triangles());
        }
    }
    return geometry;
}

void NavGeometry::AddBox(const Transform& transform, Vector3 center, Vector3 size) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side, so corner 5 is (+x, -y, +z). The face
        // table in the other AddBox relies on this numbering.
        const Vector3 sign{(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f,
                           (i & 4) != 0 ? 0.5f : -0.5f};
        corners[i] = transform.TransformPoint(center + Vector3::Scale(size, sign));
    }
    AddBox(corners);
}

void NavGeometry::AddBox(const Vector3 (&corners)[8]) {
    // Starts at zero and sums an eighth of each corner, giving the box's centre.
    Vector3 middle;
    for (const Vector3 corner : corners) {
        middle += corner / 8.0f;
    }
    // The six faces by corner index: -x, +x, -y, +y, -z, +z.
    static constexpr std::array<std::array<int, 4>, 6> faces{
        {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
    for (const auto& face : faces) {
        const Vector3 a = corners[face[0]];
        const Vector3 b = corners[face[1]];
        const Vector3 c = corners[face[2]];
        const Vector3 d = corners[face[3]];
        // Points from the box's centre to the face's centre. Judging by this rather than by the
        // table's corner order keeps faces outward even when a mirroring transform reverses the
        // winding.
        const Vector3 outward = (a + b + c + d) / 4.0f - middle;
        AddFacing(a, b, c, outward);
        AddFacing(a, c, d, outward);
    }
}

void NavGeometry::AddMesh(const Transform& transform, const std::vector<Vector3>& meshVertices,
                          const std::vector<int>& meshTriangles) {
    const auto inRange = [&](int index) {
        return index >= 0 && index < static_cast<int>(meshVertices.size());
    };
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < meshTriangles.size(); i += 3) {
        const int a = meshTriangles[i];
        const int b = meshTriangles[i + 1];
        const int c = meshTriangles[i + 2];
        if (inRange(a) && inRange(b) && inRange(c)) {
            AddTriangle(transform.TransformPoint(meshVertices[a]), transform.TransformPoint(meshVertices[b]),
                        transform.TransformPoint(meshVertices[c]));
        }
    }
}

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // A vertical triangle has no upward part in its normal, so it keeps the winding it came with.
    AddFacing(a, b, c, Vector3::Up);
}

void NavGeometry::AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    // For (0,0,0), (1,0,0), (0,0,1) the normal is (0,-1,0); against an outward of Up the product
    // is -1, so the last two corners swap and the triangle faces up.
    if (Vector3::Dot(BuilderNormal(a, b, c), outward) < 0.0f) {
        std::swap(b, c);
    }
    triangles.push_back(AddVertex(a));
    triangles.push_back(AddVertex(b));
    triangles.push_back(AddVertex(c));
}

int NavGeometry::AddVertex(Vector3 point) {
    // The first point must seed both bounds; widening from their zero defaults would wrongly draw
    // the world origin into the box.
    if (vertices.empty()) {
        min = point;
        max = point;
    } else {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    vertices.insert(vertices.end(), {point.x, point.y, point.z});
    // Three floats make one vertex, so after the insert the new one's index is the vertex count
    // less one.
    return static_cast<int>(vertices.size() / 3) - 1;
}

} // namespace ruckus

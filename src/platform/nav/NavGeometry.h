#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

#include <vector>

namespace ruckus {

class Transform;

/// A soup of world-space triangles that a navigation mesh is built from. The mesh builder tells
/// floors from ceilings by the way a triangle's corners go round, so each triangle is stored facing
/// the way it faces in the world: a box's faces outwards, a mesh's triangles up.
class NavGeometry {
public:
    /// The solid, unmoving colliders of the loaded scenes on the given layers: boxes, spheres and
    /// capsules (as the boxes around them) and triangle meshes. Triggers, colliders that move with
    /// a body, character capsules and colliders on inactive objects or disabled are left out.
    static NavGeometry FromStaticColliders(LayerMask layers);

    /// A box of size around center in the transform's local frame.
    void AddBox(const Transform& transform, Vector3 center, Vector3 size);
    /// A box given by its world-space corners, in the order of the local corners (-x -y -z), (+x -y -z),
    /// (-x +y -z), (+x +y -z), then the same at +z.
    void AddBox(const Vector3 (&corners)[8]);
    /// Triangles of a mesh in the transform's local frame; indices outside the vertices are skipped.
    void AddMesh(const Transform& transform, const std::vector<Vector3>& vertices,
                 const std::vector<int>& triangles);
    /// One triangle, turned to face up when it faces down: a mesh's winding says nothing certain.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);

    /// x, y, z of every vertex in turn.
    const std::vector<float>& Vertices() const { return vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& Triangles() const { return triangles; }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool Empty() const { return triangles.empty(); }
    /// The box around every vertex; zero while empty.
    Vector3 Min() const { return min; }
    Vector3 Max() const { return max; }

private:
    int AddVertex(Vector3 point);
    /// One triangle turned to face along outward.
    void AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward);

    std::vector<float> vertices;
    std::vector<int> triangles;
    Vector3 min;
    Vector3 max;
};

} // namespace ruckus

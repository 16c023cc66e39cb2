#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace ruckus {

template <class T>
class ComponentType;

/// A triangle mesh in the object's local frame: three vertex indices per triangle. A convex mesh
/// collider is the convex hull of the vertices and may be part of a body's shape; a non-convex
/// one is scenery: under a body it follows the transform without being part of the body's shape
/// (it pushes other bodies like a moving wall and never touches its own).
class MeshCollider : public ComponentBase<MeshCollider, Collider> {
public:
    /// Logs a malformed mesh (which then collides with nothing).
    void OnValidate();

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    /// A mesh with a triangle count that is no whole number, an index outside the vertices or a
    /// vertex that is not finite is logged and collides with nothing.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

protected:
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    bool FitsInCompound() const override { return convex; }

private:
    bool MeshIsValid() const;

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    static const ComponentType<MeshCollider> contentType;
};

} // namespace ruckus

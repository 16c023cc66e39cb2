/*
 * Turns vertex and index lists into a Bullet shape: a hull of the vertices, a triangle mesh, or an
 * empty compound when the data cannot be used. SetMesh stores the lists, has OnValidate log a
 * malformed mesh and then calls ShapeChanged. BuildShape checks the lists again itself, since
 * validation only logs and leaves the bad data in place.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/content/ComponentType.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace ruckus {

namespace {

/// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    // The base class is constructed first and takes the raw pointer; only then does the member
    // take ownership, so mesh.get() is read before the move.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), triangles(std::move(mesh)) {}

private:
    // Bullet's mesh shape keeps just a pointer to its triangles, so they have to live as long as
    // the shape.
    std::unique_ptr<btTriangleMesh> triangles;
};

// The hull's margin lies outside its points, so it is kept small.
constexpr float kHullMargin = 0.01f;

} // namespace

const ComponentType<MeshCollider> MeshCollider::contentType{
    "MeshCollider",
    {Field("isTrigger", &MeshCollider::isTrigger), Field("material", &MeshCollider::material),
     Field("vertices", &MeshCollider::vertices), Field("triangles", &MeshCollider::triangles),
     Field("convex", &MeshCollider::convex)}};

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    OnValidate();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (value != convex) {
        convex = value;
        ShapeChanged();
    }
}

// Empty lists pass this check; BuildShape deals with them.
bool MeshCollider::MeshIsValid() const {
    if (triangles.size() % 3 != 0) {
        return false;
    }
    for (const int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            return false;
        }
    }
    for (const Vector3& vertex : vertices) {
        if (!vertex.IsFinite()) {
            return false;
        }
    }
    return true;
}

BulletPtr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    // A hull needs only vertices and a triangle mesh needs indices, so each kind tests its own
    // list for emptiness. Malformed indices rule out a hull too.
    if (!MeshIsValid() || (convex ? vertices.empty() : triangles.empty())) {
        // An empty compound is a valid shape that touches nothing.
        return BulletPtr<btCollisionShape>(new btCompoundShape());
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& vertex : vertices) {
            // The scale is baked into the points. Passing false puts off the bounds update, which
            // recalcLocalAabb then does once for the whole hull.
            hull->addPoint(ToBullet(Vector3::Scale(vertex, scale)), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return BulletPtr<btCollisionShape>(hull.release());
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        mesh->addTriangle(ToBullet(Vector3::Scale(vertices[static_cast<size_t>(triangles[i])], scale)),
                          ToBullet(Vector3::Scale(vertices[static_cast<size_t>(triangles[i + 1])], scale)),
                          ToBullet(Vector3::Scale(vertices[static_cast<size_t>(triangles[i + 2])], scale)));
    }
    return BulletPtr<btCollisionShape>(new OwnedMeshShape(std::move(mesh)));
}

void MeshCollider::OnValidate() {
    if (!MeshIsValid()) {
        Log::Error("physics",
                   "'{}': mesh of {} vertices and {} indices is malformed and collides with nothing", Name(),
                   vertices.size(), triangles.size());
    }
}

} // namespace ruckus

/*
 * Checks the generated primitive meshes: their size, normals, winding, level of detail and
 * bounding radius. Most tests are parameterized by shape, build the mesh with MeshData::Primitive
 * and walk its vertices or index triples. Normals and winding are tested separately, since
 * lighting uses the first and culling the second, and either can be wrong alone. The winding check
 * is shared by the primitives and by meshes appended through a matrix.
 */
#include "platform/render/MeshData.h"

#include "platform/render/Matrix4x4.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus::test {
namespace {

struct ShapeCase {
    PrimitiveType type;
    Vector3 min;
    Vector3 max;
};

class MeshDataTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshDataTest, ShapesHaveTheirSizesAndValidTriangles) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = MeshData::Primitive(c.type);
    ASSERT_FALSE(mesh.indices.empty());
    // Three indices make a triangle, so a remainder would mean a broken last one. The checks after
    // it require one normal and one uv per position, since an index selects all of them together.
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
    EXPECT_TRUE(std::ranges::all_of(mesh.indices, [&](uint32_t i) { return i < mesh.positions.size(); }));
    Vector3 low = mesh.positions.front();
    Vector3 high = low;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        low = Vector3::Min(low, mesh.positions[i]);
        high = Vector3::Max(high, mesh.positions[i]);
        EXPECT_NEAR(mesh.normals[i].Magnitude(), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Picks one component by number, so that the same two checks serve x, y and z and the
        // message can name the axis.
        const auto get = [axis](Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
        EXPECT_NEAR(get(low), get(c.min), 1e-4f) << "axis " << axis;
        EXPECT_NEAR(get(high), get(c.max), 1e-4f) << "axis " << axis;
    }
}

// Most shapes fill a unit cube. The cylinder and capsule are 2 high, the plane is 10 across, and
// the plane and disc have no height at all.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshDataTest,
    testing::Values(ShapeCase{PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                    ShapeCase{PrimitiveType::Disc, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
                    ShapeCase{PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{PrimitiveType::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{PrimitiveType::Prism, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}));

TEST(MeshDataNormals, BoxNormalsPointOutOfTheirFaces) {
    const MeshData box = MeshData::Box();
    for (size_t i = 0; i < box.positions.size(); ++i) {
        // On a face of the unit box the coordinate along the normal is 0.5: corner (0.5, 0.5, 0.5)
        // with normal (1, 0, 0) gives 0.5. A normal turned inward would give -0.5.
        EXPECT_FLOAT_EQ(Vector3::Dot(box.positions[i], box.normals[i]), 0.5f);
    }
}

struct InsidePoint {
    PrimitiveType type;
    Vector3 inside;
};

class FlatShapeNormals : public testing::TestWithParam<InsidePoint> {};

/// The lighting and outlines need each flat face's normal to point away from the shape.
TEST_P(FlatShapeNormals, PointAwayFromAPointInside) {
    const MeshData mesh = MeshData::Primitive(GetParam().type);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // On a convex shape the way from an inner point to a vertex runs along that face's outward
        // normal. For a cone's base vertex at y = -0.5 with a normal straight down, the product is
        // -0.25 * -1 = 0.25.
        EXPECT_GT(Vector3::Dot(mesh.positions[i] - GetParam().inside, mesh.normals[i]), 0.0f)
            << "vertex " << i;
    }
}

// Each point has to lie strictly inside its shape, because a point on a face would give 0 for that
// face and fail. The wedge's point is therefore shifted along z as well as down.
INSTANTIATE_TEST_SUITE_P(Props, FlatShapeNormals,
                         testing::Values(InsidePoint{PrimitiveType::Wedge, {0.0f, -0.25f, 0.25f}},
                                         InsidePoint{PrimitiveType::Prism, {0.0f, -0.25f, 0.0f}},
                                         InsidePoint{PrimitiveType::Cone, {0.0f, -0.25f, 0.0f}}));

/// Counts the triangles facing away from their vertices' normals. In the game's left-handed frame a
/// triangle running counter-clockwise on screen, as GL's front faces do, has cross(b - a, c - a)
/// pointing away from the viewer, against its normal.
int TrianglesFacingBack(const MeshData& mesh) {
    int back = 0;
    // Comparing i + 2 with the size keeps all three reads in range and handles an empty mesh,
    // where subtracting from the unsigned size would wrap around.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i];
        const uint32_t b = mesh.indices[i + 1];
        const uint32_t c = mesh.indices[i + 2];
        // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) the cross product is (0, 0, 1). Normals
        // of (0, 0, -1) sum to (0, 0, -3), the dot product is -3 and the triangle counts as facing
        // front.
        const Vector3 cross =
            Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        const Vector3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // Only the sign matters, so the sum of normals is not normalized. The small threshold
        // keeps triangles without area, whose cross product is about zero, from being counted.
        if (Vector3::Dot(cross, normal) > 1e-7f) {
            ++back;
        }
    }
    return back;
}

class MeshWinding : public testing::TestWithParam<PrimitiveType> {};

/// The renderer culls back faces: a face wound the wrong way would vanish from the front.
TEST_P(MeshWinding, EveryTriangleFacesOutAtEveryDetail) {
    for (const MeshDetail detail :
         {MeshDetail::Tiny, MeshDetail::Low, MeshDetail::Medium, MeshDetail::High}) {
        EXPECT_EQ(TrianglesFacingBack(MeshData::Primitive(GetParam(), detail)), 0)
            << "detail " << static_cast<int>(detail);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshWinding,
                         testing::Values(PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                         PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Disc,
                                         PrimitiveType::Cone, PrimitiveType::Wedge, PrimitiveType::Prism));

TEST(MeshDataDetail, CoarserDetailsHaveFewerTrianglesButTheSameSize) {
    const MeshData low = MeshData::Primitive(PrimitiveType::Sphere, MeshDetail::Low);
    const MeshData high = MeshData::Primitive(PrimitiveType::Sphere, MeshDetail::High);
    // The high detail must have more than three times as many indices as the low one, not just a
    // few more.
    EXPECT_LT(low.indices.size() * 3, high.indices.size());
    for (const Vector3 p : low.positions) {
        // Coarser spheres still have each vertex on the radius of 0.5, so changing the detail does
        // not change the extent of the shape.
        EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-4f);
    }
}

TEST(MeshDataAppend, AMirroringMatrixKeepsTheTrianglesFacingOut) {
    // A bowl is a cone turned over by a negative scale.
    MeshData bowl;
    // A negative factor on one axis mirrors the mesh and reverses the winding of each triangle.
    // Append has to reverse the index order to make up for it, or the bowl would be culled from
    // outside.
    bowl.Append(MeshData::Cone(), Matrix4x4::Scale({0.8f, -0.6f, 0.8f}), Color::White);
    EXPECT_EQ(TrianglesFacingBack(bowl), 0);
    MeshData plain;
    // The counterpart without mirroring: here the order must stay as it is, so an unconditional
    // reversal would fail.
    plain.Append(MeshData::Cone(), Matrix4x4::Scale({0.8f, 0.6f, 0.8f}), Color::White);
    EXPECT_EQ(TrianglesFacingBack(plain), 0);
}

TEST(MeshDataBounds, TheBoundingRadiusHoldsEveryVertex) {
    // The loop runs over the numeric values from 0 to Prism, so a shape numbered after Prism would
    // not be covered until the bound is changed.
    for (int type = 0; type <= static_cast<int>(PrimitiveType::Prism); ++type) {
        const auto shape = static_cast<PrimitiveType>(type);
        for (const Vector3 p : MeshData::Primitive(shape).positions) {
            // No tolerance is given, so the radius may not be rounded below the farthest vertex. A
            // box corner is at sqrt(0.75), about 0.866, and a cylinder's rim at sqrt(1.25), about
            // 1.118.
            EXPECT_LE(p.Magnitude(), BoundingRadiusOf(shape)) << "shape " << type;
        }
    }
}

} // namespace
} // namespace ruckus::test

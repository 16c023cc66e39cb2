/*
 * Builds the primitive shapes as indexed triangles and merges meshes into larger ones. Primitive()
 * picks a builder and how finely it divides curves; the builders then add flat faces, a profile
 * turned round the Y axis, or round caps. Triangles run counter-clockwise seen from outside, and
 * positions, normals and uvs grow together, one entry a vertex. Append() keeps both rules while it
 * moves a shape into place and gives it a colour.
 */
#include "platform/render/MeshData.h"

#include "platform/math/Mathf.h"
#include "platform/render/Matrix4x4.h"

#include <cmath>

namespace ruckus {

OutlineStyle OutlineOf(PrimitiveType shape) {
    switch (shape) {
    case PrimitiveType::Box:
    case PrimitiveType::Wedge:
    case PrimitiveType::Prism:
        return OutlineStyle::Edges;
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder:
    case PrimitiveType::Cone:
        return OutlineStyle::Silhouette;
    case PrimitiveType::Plane:
    case PrimitiveType::Disc:
        return OutlineStyle::None;
    }
    return OutlineStyle::None;
}

// Radii are measured from the mesh's own origin at scale 1 and must not fall short: the box corner
// at sqrt(0.75) = 0.866 becomes 0.87. Shapes sharing a value may fit loosely, as the capsule
// reaches only 1 and the cone's rim about 0.71.
float BoundingRadiusOf(PrimitiveType shape) {
    switch (shape) {
    case PrimitiveType::Sphere:
    case PrimitiveType::Disc:
        return 0.5f;
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule:
        return 1.12f; // half of 1 across and 1 up: sqrt(0.25 + 1)
    case PrimitiveType::Plane:
        return 7.08f; // a corner of the 10 x 10 plane
    case PrimitiveType::Box:
    case PrimitiveType::Cone:
    case PrimitiveType::Wedge:
    case PrimitiveType::Prism:
        return 0.87f; // a corner of the unit box
    }
    return 0.87f;
}

// The shape must be another mesh: the loop tests its size while positions grows, so a mesh
// appended to itself would keep feeding the loop. Colours the shape already has are not used.
void MeshData::Append(const MeshData& shape, const Matrix4x4& model, Color color) {
    // Taken before new vertices go in: with 24 here already, index 5 of the shape becomes 29.
    const auto first = static_cast<uint32_t>(positions.size());
    const Matrix4x4 normalMatrix = model.NormalMatrix();
    // Earlier vertices without a colour become white; otherwise the new colours would line up with
    // the wrong vertices.
    colors.resize(positions.size(), Color::White);
    for (size_t i = 0; i < shape.positions.size(); ++i) {
        positions.push_back(model.MultiplyPoint(shape.positions[i]));
        // The normal matrix corrects the direction under uneven scale but not the length, so each
        // normal is brought back to length 1.
        normals.push_back(normalMatrix.MultiplyVector(shape.normals[i]).Normalized());
        uvs.push_back(shape.uvs[i]);
        colors.push_back(color);
    }
    const bool mirrored = model.Determinant3x3() < 0.0f;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t a = shape.indices[i];
        const uint32_t b = shape.indices[i + 1];
        const uint32_t c = shape.indices[i + 2];
        // A mirroring model reverses the winding, so two corners swap to keep the front side
        // outside.
        indices.insert(indices.end(), {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
}

MeshData MeshData::Primitive(PrimitiveType type, MeshDetail detail) {
    // The detail value indexes both tables. A detail added without a number here would read 0, and
    // the round builders divide by these counts.
    constexpr int kSegments[kMeshDetails] = {6, 8, 12, 16};
    constexpr int kRings[kMeshDetails] = {4, 6, 8, 12};
    const int segments = kSegments[static_cast<int>(detail)];
    const int rings = kRings[static_cast<int>(detail)];
    switch (type) {
    case PrimitiveType::Box:
        return Box();
    case PrimitiveType::Sphere:
        return Sphere(rings, segments);
    case PrimitiveType::Cylinder:
        return Cylinder(segments);
    case PrimitiveType::Capsule:
        // The rings are split between the two ends: 8 rings give 4 bands to each half sphere.
        return Capsule(segments, rings / 2);
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Disc:
        // No segment count is passed on, so the detail does not change a disc.
        return Disc();
    case PrimitiveType::Cone:
        return Cone(segments);
    case PrimitiveType::Wedge:
        return Wedge();
    case PrimitiveType::Prism:
        return Prism();
    }
    return Box();
}

// Colours are not touched here, so a freshly built shape has none until Append() gives it one.
uint32_t MeshData::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

// The normal comes from the first three corners, which must run counter-clockwise seen from
// outside and not lie in one line. A triangle is made by passing c again as d: the second half a,
// c, d then has no area.
void MeshData::AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const Vector3 normal = Vector3::Cross(c - a, b - a).Normalized();
    const uint32_t first = AddVertex(a, normal, {0, 0});
    AddVertex(b, normal, {1, 0});
    AddVertex(c, normal, {1, 1});
    AddVertex(d, normal, {0, 1});
    AddQuad(first, first + 1, first + 2, first + 3);
}

MeshData MeshData::Box() {
    MeshData mesh;
    const Vector3 axes[6] = {Vector3::Right, Vector3::Left,    Vector3::Up,
                             Vector3::Down,  Vector3::Forward, Vector3::Back};
    for (const Vector3 normal : axes) {
        // Two axes spanning the face, so corners go round it.
        const Vector3 u = std::abs(normal.y) > 0.5f ? Vector3::Right : Vector3::Up;
        // For the top and bottom faces Up would be parallel to the normal, this product would be
        // zero and the face would collapse into a line; hence Right there.
        const Vector3 v = Vector3::Cross(normal, u);
        const Vector3 centre = normal * 0.5f;
        // Faces share no vertices, 24 in all, so each keeps its own flat normal.
        const uint32_t first = mesh.AddVertex(centre - u * 0.5f - v * 0.5f, normal, {0, 0});
        mesh.AddVertex(centre + u * 0.5f - v * 0.5f, normal, {1, 0});
        mesh.AddVertex(centre + u * 0.5f + v * 0.5f, normal, {1, 1});
        mesh.AddVertex(centre - u * 0.5f + v * 0.5f, normal, {0, 1});
        // The corners go clockwise seen from outside: take them the other way round.
        mesh.AddQuad(first, first + 3, first + 2, first + 1);
    }
    return mesh;
}

// The profile holds pairs of distance from the axis and height, with one normal for each. It must
// run from bottom to top, or the triangles face inwards, and needs at least two points, as the v
// coordinate divides by their number less one.
void MeshData::AddLathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
                        int segments) {
    const auto first = static_cast<uint32_t>(positions.size());
    const auto rings = static_cast<uint32_t>(profile.size());
    for (uint32_t ring = 0; ring < rings; ++ring) {
        // One column more than there are segments: the last lies on the first but has u = 1, so
        // the texture does not run backwards across the closing strip. 12 segments give 13
        // vertices a ring.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            const Vector2 p = profile[ring];
            const Vector2 n = profileNormals[ring];
            AddVertex({p.x * cx, p.y, p.x * cz}, Vector3{n.x * cx, n.y, n.x * cz}.Normalized(),
                      {static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(ring) / static_cast<float>(rings - 1)});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring + 1 < rings; ++ring) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 12 segments the stride is 13, so ring 1, s = 2 starts at first + 15 and joins
            // vertices 15, 16, 29 and 28 counted from first.
            const uint32_t a = first + ring * stride + s;
            AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
}

void MeshData::AddCap(float height, float radius, bool up, int segments) {
    const Vector3 normal = up ? Vector3::Up : Vector3::Down;
    const uint32_t centre = AddVertex({0, height, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex({radius * std::cos(angle), height, radius * std::sin(angle)}, normal,
                  {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    // The last rim vertex repeats the first one's place, so a + 1 needs no wrapping round.
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        // Round the same way seen from the side the cap faces.
        indices.insert(indices.end(), {centre, up ? a : a + 1, up ? a + 1 : a});
    }
}

MeshData MeshData::Sphere(int rings, int segments) {
    std::vector<Vector2> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= rings; ++r) {
        const float angle = Mathf::PI * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        normals.push_back({std::cos(angle), std::sin(angle)});
        // Seen from the centre, a sphere's normal is also the direction to the point, so the point
        // is the normal times the radius.
        profile.push_back(normals.back() * 0.5f);
    }
    MeshData mesh;
    mesh.AddLathe(profile, normals, segments);
    return mesh;
}

MeshData MeshData::Cylinder(int segments) {
    MeshData mesh;
    mesh.AddLathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}}, segments);
    // The caps bring rim vertices of their own, so the side's outward normals and the cap's
    // upright ones meet in a sharp edge.
    mesh.AddCap(1.0f, 0.5f, true, segments);
    mesh.AddCap(-1.0f, 0.5f, false, segments);
    return mesh;
}

MeshData MeshData::Capsule(int segments, int capRings) {
    // Half spheres of radius 0.5 on a body 1 high: 2 in all.
    std::vector<Vector2> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= capRings; ++r) {
        const float angle = Mathf::PI * 0.5f * (static_cast<float>(r) / static_cast<float>(capRings) - 1.0f);
        normals.push_back({std::cos(angle), std::sin(angle)});
        profile.push_back(Vector2{0.0f, -0.5f} + normals.back() * 0.5f);
    }
    // This half starts at the same horizontal normal the lower one ended on. The band the lathe
    // makes between those two rings, at y = -0.5 and y = 0.5, is the straight body.
    for (int r = 0; r <= capRings; ++r) {
        const float angle = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
        normals.push_back({std::cos(angle), std::sin(angle)});
        profile.push_back(Vector2{0.0f, 0.5f} + normals.back() * 0.5f);
    }
    MeshData mesh;
    mesh.AddLathe(profile, normals, segments);
    return mesh;
}

MeshData MeshData::Plane() {
    MeshData mesh;
    const uint32_t first = mesh.AddVertex({-5, 0, -5}, Vector3::Up, {0, 0});
    mesh.AddVertex({5, 0, -5}, Vector3::Up, {1, 0});
    mesh.AddVertex({5, 0, 5}, Vector3::Up, {1, 1});
    mesh.AddVertex({-5, 0, 5}, Vector3::Up, {0, 1});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
    return mesh;
}

MeshData MeshData::Disc(int segments) {
    MeshData mesh;
    mesh.AddCap(0.0f, 0.5f, true, segments);
    return mesh;
}

MeshData MeshData::Cone(int segments) {
    // The slope's normal leans up by the angle of a cone as high as it is wide.
    const Vector2 slope = Vector2{1.0f, 0.5f}.Normalized();
    MeshData mesh;
    // The side runs by (-0.5, 1), and (1, 0.5) is at right angles to it. The tip is a whole ring
    // of vertices in one place, each with the normal of its own direction.
    mesh.AddLathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, {slope, slope}, segments);
    mesh.AddCap(-0.5f, 0.5f, false, segments);
    return mesh;
}

MeshData MeshData::Wedge() {
    const Vector3 lowLeft{-0.5f, -0.5f, -0.5f};
    const Vector3 lowRight{0.5f, -0.5f, -0.5f};
    const Vector3 backLeft{-0.5f, -0.5f, 0.5f};
    const Vector3 backRight{0.5f, -0.5f, 0.5f};
    const Vector3 topLeft{-0.5f, 0.5f, 0.5f};
    const Vector3 topRight{0.5f, 0.5f, 0.5f};
    MeshData mesh;
    // The sloping face rises from z = -0.5 to z = 0.5; its normal is (0, 1, -1) before
    // normalizing, up and towards the low edge.
    mesh.AddFace(lowLeft, lowRight, topRight, topLeft);
    mesh.AddFace(backLeft, backRight, lowRight, lowLeft);
    mesh.AddFace(backRight, backLeft, topLeft, topRight);
    mesh.AddFace(lowLeft, topLeft, backLeft, backLeft);
    mesh.AddFace(lowRight, backRight, topRight, topRight);
    return mesh;
}

MeshData MeshData::Prism() {
    const Vector3 frontLeft{-0.5f, -0.5f, -0.5f};
    const Vector3 frontRight{0.5f, -0.5f, -0.5f};
    const Vector3 frontTop{0.0f, 0.5f, -0.5f};
    const Vector3 backLeft{-0.5f, -0.5f, 0.5f};
    const Vector3 backRight{0.5f, -0.5f, 0.5f};
    const Vector3 backTop{0.0f, 0.5f, 0.5f};
    MeshData mesh;
    // The left slope: its corners give (-1, 0.5, 0) before normalizing, and a reversed order would
    // point it into the prism.
    mesh.AddFace(frontLeft, frontTop, backTop, backLeft);
    mesh.AddFace(frontRight, backRight, backTop, frontTop);
    mesh.AddFace(frontLeft, backLeft, backRight, frontRight);
    mesh.AddFace(frontLeft, frontRight, frontTop, frontTop);
    mesh.AddFace(backLeft, backTop, backRight, backRight);
    return mesh;
}

} // namespace ruckus

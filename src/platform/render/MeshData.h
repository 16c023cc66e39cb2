#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace ruckus {

/// The simple shapes the renderer draws, sized like the colliders of the same names: a box of
/// 1 x 1 x 1, a sphere of diameter 1, a cylinder and a capsule 2 high and 1 across, a plane of
/// 10 x 10 facing up. The shapes made for props fill the unit box: a cone (base down), a wedge
/// (a ramp rising towards +Z) and a prism (a gable roof with its ridge along Z). The object's
/// scale stretches them.
enum class PrimitiveType {
    Box = 0,
    Sphere = 1,
    Cylinder = 2,
    Capsule = 3,
    Plane = 4,
    Disc = 5,
    Cone = 6,
    Wedge = 7,
    Prism = 8
};

/// How a shape is outlined: along its flat faces' edges, at its silhouette, or not at all (the
/// flat plane and disc are ground markings and shadows).
enum class OutlineStyle { None = 0, Edges = 1, Silhouette = 2 };
OutlineStyle OutlineOf(PrimitiveType shape);

/// How finely the round shapes are cut: a shape a few pixels across on screen looks the same
/// with a third of the triangles, and a software renderer pays for every one.
enum class MeshDetail { Tiny = 0, Low = 1, Medium = 2, High = 3 };
constexpr int kMeshDetails = 4;

/// The radius of the sphere round a shape of unit scale, centred on its origin.
float BoundingRadiusOf(PrimitiveType shape);

class Matrix4x4;

/// Triangles on the CPU: positions, normals, texture coordinates, indices and, for merged
/// meshes, a colour per vertex (none: white). Every triangle winds counter-clockwise seen from
/// the side its normal points to on screen, so the renderer can skip the faces turned away.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    std::vector<Color> colors;

    /// Adds a copy of the shape placed by the model matrix, in one colour (a mirroring matrix
    /// turns its triangles round so they still face out).
    void Append(const MeshData& shape, const Matrix4x4& model, Color color);

    /// The shape, centred on the origin.
    static MeshData Primitive(PrimitiveType type, MeshDetail detail = MeshDetail::High);
    static MeshData Box();
    static MeshData Sphere(int rings = 12, int segments = 16);
    static MeshData Cylinder(int segments = 16);
    static MeshData Capsule(int segments = 16, int capRings = 6);
    static MeshData Plane();
    /// A flat disc of radius 0.5 in the XZ plane, facing up (blob shadows).
    static MeshData Disc(int segments = 20);
    static MeshData Cone(int segments = 16);
    static MeshData Wedge();
    static MeshData Prism();

private:
    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// A flat face of four corners in order round it (a triangle repeats its last corner), with
    /// texture coordinates 0..1 across it so the shader can find its edges.
    void AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    /// A ring-by-ring surface of revolution about Y: each profile point is (radius, height) with
    /// its normal (radial, vertical).
    void AddLathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
                  int segments);
    void AddCap(float height, float radius, bool up, int segments);
};

} // namespace ruckus

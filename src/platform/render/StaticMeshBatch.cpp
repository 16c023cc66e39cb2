/*
 * Bakes the opaque shapes under an object into merged meshes at start, and lists the batch for
 * drawing while it is enabled. Start places each shape's triangles into the part PartFor picks, at
 * every detail level, then measures the parts once they are complete. The serial is given last,
 * and the renderers taken over are disabled.
 */
#include "platform/render/StaticMeshBatch.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLists.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ruckus {

namespace {

const ComponentType<StaticMeshBatch> type{"StaticMeshBatch", {}};

// Starts at 1 because a batch that has not started reports 0.
uint64_t nextSerial = 1;

/// The side of the squares of ground a batch splits its shapes into, in metres.
constexpr float kCellSize = 16.0f;

// Rounds down rather than towards zero: -1 falls in cell -1 and 1 in cell 0, where a plain cast
// would put both in cell 0 and make that cell twice as wide.
int CellOf(float coordinate) {
    return static_cast<int>(std::floor(coordinate / kCellSize));
}

// The sphere goes round the bounding box of the High mesh: a box of 3 x 4 x 0 gives a radius of
// 2.5. A part without positions keeps a radius of 0.
void FindBounds(StaticMeshBatch::Part& part) {
    const std::vector<Vector3>& positions = part.Mesh().positions;
    if (positions.empty()) {
        return;
    }
    Vector3 low = positions.front();
    Vector3 high = low;
    for (const Vector3 p : positions) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    part.centre = (low + high) * 0.5f;
    part.radius = (high - low).Magnitude() * 0.5f;
}

} // namespace

StaticMeshBatch::Part& StaticMeshBatch::PartFor(const std::string& texture, float tiling,
                                                OutlineStyle outline, Vector3 position) {
    // The shape's own position picks the square, so a large shape's triangles can reach beyond it;
    // height plays no part.
    const int cellX = CellOf(position.x);
    const int cellZ = CellOf(position.z);
    const auto found = std::ranges::find_if(parts, [&](const Part& part) {
        return part.texture == texture && part.tiling == tiling && part.outline == outline &&
               part.cellX == cellX && part.cellZ == cellZ;
    });
    if (found != parts.end()) {
        return *found;
    }
    // Adding a part can move the others in memory, so a returned reference holds until the next
    // call.
    parts.push_back({texture, tiling, outline, {}, {}, 0.0f, cellX, cellZ});
    return parts.back();
}

void StaticMeshBatch::Start() {
    // Each shape is cut once per detail here and reused for the renderers that share it.
    std::map<std::pair<PrimitiveType, int>, MeshData> shapes;
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Component::Enabled() || renderer->color.a < 1.0f) {
            continue;
        }
        const Transform& pose = renderer->GetTransform();
        const Matrix4x4 model = Matrix4x4::TRS(pose.Position(), pose.Rotation(), pose.LossyScale());
        Part& part =
            PartFor(renderer->texture, renderer->tiling, OutlineOf(renderer->shape), pose.Position());
        for (int detail = 0; detail < kMeshDetails; ++detail) {
            auto shape = shapes.find({renderer->shape, detail});
            if (shape == shapes.end()) {
                const MeshData cut = MeshData::Primitive(renderer->shape, static_cast<MeshDetail>(detail));
                shape = shapes.emplace(std::pair{renderer->shape, detail}, cut).first;
            }
            part.meshes[static_cast<size_t>(detail)].Append(shape->second, model, renderer->color);
        }
        renderer->SetEnabled(false);
        ++merged;
    }
    for (Part& part : parts) {
        FindBounds(part);
    }
    serial = nextSerial++;
}

void StaticMeshBatch::OnEnable() {
    RenderLists::Current().batches.push_back(this);
}

void StaticMeshBatch::OnDisable() {
    std::erase(RenderLists::Current().batches, this);
}

} // namespace ruckus

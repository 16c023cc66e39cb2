#include "platform/render/StaticMeshBatch.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLists.h"

#include <algorithm>
#include <map>

namespace ruckus {

namespace {

const ComponentType<StaticMeshBatch> type{"StaticMeshBatch", {}};

uint64_t nextSerial = 1;

} // namespace

StaticMeshBatch::Part& StaticMeshBatch::PartFor(const std::string& texture, float tiling,
                                                OutlineStyle outline) {
    const auto found = std::ranges::find_if(parts, [&](const Part& part) {
        return part.texture == texture && part.tiling == tiling && part.outline == outline;
    });
    if (found != parts.end()) {
        return *found;
    }
    parts.push_back({texture, tiling, outline, {}});
    return parts.back();
}

void StaticMeshBatch::Start() {
    std::map<PrimitiveType, MeshData> shapes;
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Component::Enabled() || renderer->color.a < 1.0f) {
            continue;
        }
        auto shape = shapes.find(renderer->shape);
        if (shape == shapes.end()) {
            shape = shapes.emplace(renderer->shape, MeshData::Primitive(renderer->shape)).first;
        }
        const Transform& pose = renderer->GetTransform();
        PartFor(renderer->texture, renderer->tiling, OutlineOf(renderer->shape))
            .mesh.Append(shape->second, Matrix4x4::TRS(pose.Position(), pose.Rotation(), pose.LossyScale()),
                         renderer->color);
        renderer->SetEnabled(false);
        ++merged;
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

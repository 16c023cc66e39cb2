#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/render/MeshData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruckus {

/// Merges the shapes of an object tree that never moves (a map's props and backdrop) into a few
/// meshes, one for each texture, tiling and outline style in each square of the ground, drawn
/// in one call each instead of one call a shape: on a software renderer each call costs the
/// main thread more than its triangles, and a square out of view is skipped whole. When it starts it takes
/// over the opaque MeshRenderers below it (switching them off); translucent ones stay as they are. Colliders
/// are untouched.
class StaticMeshBatch : public ComponentBase<StaticMeshBatch> {
public:
    struct Part {
        std::string texture;
        float tiling = 0.0f;
        OutlineStyle outline = OutlineStyle::None;
        /// The part's triangles with its round shapes cut at each MeshDetail.
        std::array<MeshData, kMeshDetails> meshes;
        const MeshData& Mesh() const { return meshes[static_cast<size_t>(MeshDetail::High)]; }
        /// The sphere round the part's triangles.
        Vector3 centre;
        float radius = 0.0f;
        int cellX = 0;
        int cellZ = 0;
    };

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<Part>& Parts() const { return parts; }
    /// Tells this batch's meshes from an earlier batch's that lived at the same address.
    uint64_t Serial() const { return serial; }
    /// The shapes merged.
    int Merged() const { return merged; }

private:
    Part& PartFor(const std::string& texture, float tiling, OutlineStyle outline, Vector3 position);

    std::vector<Part> parts;
    uint64_t serial = 0;
    int merged = 0;
};

} // namespace ruckus

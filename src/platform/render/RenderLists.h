#pragma once

#include "platform/render/ParticleSprite.h"

#include <vector>

namespace ruckus {

class BlobShadow;
class Light;
class LineRenderer;
class MeshRenderer;
class PointLight;
class StaticMeshBatch;

/// The current engine's enabled drawables; each component adds itself on enable and leaves on
/// disable, so a frame never walks the scene to find them.
struct RenderLists {
    std::vector<MeshRenderer*> meshes;
    std::vector<StaticMeshBatch*> batches;
    std::vector<LineRenderer*> lines;
    std::vector<BlobShadow*> shadows;
    std::vector<Light*> lights;
    std::vector<PointLight*> pointLights;
    /// The live particles of each enabled effect, owned by the effect.
    std::vector<const std::vector<ParticleSprite>*> particles;

    static RenderLists& Current();
};

} // namespace ruckus

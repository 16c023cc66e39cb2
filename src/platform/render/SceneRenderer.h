#pragma once

#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/TextureCache.h"

#include <map>
#include <memory>

namespace ruckus {

class Camera;
class MeshRenderer;

/// Draws the current engine's 3-D drawables through one camera: shapes with toon shading, a
/// rim light and distance fog, then blob shadows and lines (GL context current).
class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool Valid() const { return program.Valid(); }
    /// Clears to the camera's background and draws the scene into the viewport it fills.
    void Draw(const Camera& camera, int width, int height);

private:
    void SetFrameUniforms(const Camera& camera);
    void DrawMeshes(bool translucent);
    void DrawMesh(const MeshRenderer& renderer);
    void DrawShadows();
    void DrawLines();
    const GlMesh& Mesh(PrimitiveType shape);
    void SetModel(const Matrix4x4& model) const;

    GlProgram program;
    std::map<PrimitiveType, std::unique_ptr<GlMesh>> meshes;
    TextureCache& textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;
};

} // namespace ruckus

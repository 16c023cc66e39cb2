#pragma once

#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/TextureCache.h"
#include "platform/render/ViewFrustum.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {

class Camera;
class MeshRenderer;
class ParticleRenderer;
class SkyRenderer;

/// Draws the current engine's 3-D drawables through one camera: the sky, shapes with soft toon
/// shading, a rim light, outlines and distance fog, then blob shadows, lines and particles (GL context
/// current).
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
    /// The program's uniform locations, found once: asking GL by name each draw costs the main
    /// thread more than the draw itself on a software renderer.
    struct Uniforms {
        int model, viewProjection, normalMatrix, color, lit, textured, softEdge, outline, tiling,
            lightDirection, lightColor, ambient, cameraPosition, fogColor, fogRange, texture;
    };

    /// What the frame's camera sees and how large a metre looks at a metre's distance, in pixels.
    struct View {
        ViewFrustum frustum;
        Vector3 eye;
        float pixelsPerMetre = 1.0f;
    };

    /// The values last set on the program, so a draw sets only what changed.
    struct DrawState {
        const GlTexture* texture = nullptr;
        float tiling = 0.0f;
        int outline = 0;
        Color color = Color::White;
        bool mirrored = false;
    };

    void FindUniforms();
    static Vector3 LightDirection();
    void SetFrameUniforms(const Camera& camera, int height);
    void DrawMeshes(bool translucent);
    void DrawMesh(const MeshRenderer& renderer);
    void DrawBatches();
    void BindTexture(const std::string& path, float tiling);
    void SetOutline(OutlineStyle outline);
    void SetDrawColor(Color color);
    void SetMirrored(bool mirrored);
    void DrawShadows();
    void DrawLines();
    const GlMesh& Mesh(PrimitiveType shape, MeshDetail detail = MeshDetail::High);
    MeshDetail DetailFor(Vector3 centre, float radius) const;
    void SetModel(const Matrix4x4& model) const;

    GlProgram program;
    Uniforms uniforms{};
    std::unique_ptr<SkyRenderer> sky;
    std::unique_ptr<ParticleRenderer> particles;
    std::map<std::pair<PrimitiveType, MeshDetail>, std::unique_ptr<GlMesh>> meshes;
    View view{ViewFrustum(Matrix4x4::Identity()), {}, 1.0f};
    DrawState state;
    /// The merged meshes of each static batch, by its serial; dropped when the batch goes.
    std::map<uint64_t, std::vector<std::unique_ptr<GlMesh>>> batchMeshes;
    TextureCache& textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;
};

} // namespace ruckus

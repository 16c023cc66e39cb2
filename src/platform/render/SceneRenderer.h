#pragma once

#include "platform/render/GlMesh.h"
#include "platform/render/GlProgramVariants.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/RigidMeshGroups.h"
#include "platform/render/TextureCache.h"
#include "platform/render/ViewFrustum.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {

class Camera;
class MeshRenderer;
class ParticleRenderer;
class PointLight;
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

    /// The most point lights that light one frame: those nearest the camera of the ones it sees.
    static constexpr size_t kMostPointLights = 4;

    bool Valid();
    /// Clears to the camera's background and draws the scene into the viewport it fills.
    void Draw(const Camera& camera, int width, int height);

private:
    /// What the frame's camera sees and how it is lit; pixelsPerMetre: how many pixels a metre
    /// spans at a metre's distance.
    struct FrameView {
        ViewFrustum frustum;
        Matrix4x4 viewProjection;
        Vector3 eye;
        float pixelsPerMetre = 1.0f;
        Vector3 lightDirection;
        Color lightColor;
        float lightIntensity = 1.0f;
        /// The fog's program feature, or 0 when there is no fog.
        unsigned fog = 0;
    };

    /// The point lights of this frame, as the shader takes them: xyz and one over the range
    /// squared, and colour times intensity; the unused ones black.
    struct PointLights {
        size_t count = 0;
        std::array<float, 4 * kMostPointLights> positions{};
        std::array<float, 3 * kMostPointLights> colors{};
        std::array<float, kMostPointLights> ranges{};

        /// Whether any of them shines on a shape inside this sphere.
        bool Reach(Vector3 centre, float radius) const;
    };

    /// One shape or merged part to draw this frame.
    struct DrawItem {
        unsigned features = 0;
        float distance = 0.0f;
        const GlMesh* mesh = nullptr;
        Matrix4x4 model;
        const GlTexture* texture = nullptr;
        float tiling = 0.0f;
        Color color;
        /// Whether the model matrix mirrors, turning the triangles' winding round.
        bool mirrored = false;
    };

    static Vector3 LightDirection();
    static unsigned LitFeatures(const GlTexture* texture, float tiling, OutlineStyle outline);
    void BeginFrame(const Camera& camera, int height);
    void GatherPointLights();
    /// The point-light feature for a lit shape inside this sphere, or 0 when none reaches it.
    unsigned PointLightsOn(Vector3 centre, float radius) const;
    void Use(unsigned features);
    void DrawOpaque();
    void DrawTranslucent();
    void AddMesh(const MeshRenderer& renderer);
    void AddGroup(const RigidMeshGroups::Merged& group);
    static float RadiusOf(const MeshRenderer& renderer, Vector3 scale);
    void AddBatches();
    float SortDistance(Vector3 centre, float radius) const;
    void DrawItemNow(const DrawItem& item);
    void BindTexture(const GlTexture* texture, float tiling);
    void SetDrawColor(Color color);
    void SetMirrored(bool mirroring);
    void DrawShadows();
    void DrawLines();
    const GlMesh& Mesh(PrimitiveType shape, MeshDetail detail = MeshDetail::High);
    MeshDetail DetailFor(Vector3 centre, float radius) const;
    /// How finely to cut a shape of this radius whose nearest point is this far away.
    MeshDetail DetailAt(float distance, float radius) const;
    void SetModel(const Matrix4x4& model) const;

    GlProgramVariants programs;
    std::unique_ptr<SkyRenderer> sky;
    std::unique_ptr<ParticleRenderer> particles;
    std::map<std::pair<PrimitiveType, MeshDetail>, std::unique_ptr<GlMesh>> meshes;
    /// The merged meshes of each static batch, by its serial, each part's at every detail in
    /// turn; dropped when the batch goes.
    std::map<uint64_t, std::vector<std::unique_ptr<GlMesh>>> batchMeshes;
    TextureCache& textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;

    FrameView frame{ViewFrustum(Matrix4x4::Identity()), {}, {}, 1.0f, {}, {}, 1.0f, 0};
    PointLights pointLights;
    /// The lights the camera sees, with how far their reach is from it; kept between frames.
    std::vector<std::pair<float, const PointLight*>> seenLights;
    std::vector<DrawItem> drawList;
    RigidMeshGroups groups;
    /// This frame's plain opaque shapes, the groups merged from them and those drawn alone.
    std::vector<RigidMeshGroups::Candidate> candidates;
    std::vector<RigidMeshGroups::Merged> merged;
    std::vector<RigidMeshGroups::Candidate> loose;
    /// Where a program takes each draw's values, looked up once per program.
    struct DrawSlots {
        int model = -1;
        int normalMatrix = -1;
        int color = -1;
        int tiling = -1;
    };

    /// The program in use and the variants given this frame's values.
    const GlProgram* current = nullptr;
    DrawSlots slots;
    std::map<const GlProgram*, DrawSlots> slotsOf;
    std::vector<const GlProgram*> readyThisFrame;
    /// What the program in use was last given, so a draw sets only what changed.
    std::optional<Color> programColor;
    std::optional<float> programTiling;
    const GlTexture* boundTexture = nullptr;
    bool mirrored = false;
};

} // namespace ruckus

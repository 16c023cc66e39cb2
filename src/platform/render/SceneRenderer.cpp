/*
 * Draws one camera's view in passes: opaque shapes, sky, blob shadows, translucent shapes, lines,
 * particles. BeginFrame works out the values shared by the passes, such as the frustum, the eye
 * and the nearest point lights. Shapes, merged groups and static batches become items in a draw
 * list, which the opaque pass sorts to save program changes and shading. Use must come before the
 * setters for model, colour and tiling, because it picks the program variant whose uniforms they
 * write. The program, texture, colour and winding last set are remembered to skip repeated GL
 * calls, so code that changes them elsewhere must reset that memory.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/StaticMeshBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace ruckus {

namespace {

// The world position is passed on as well as the clip position: the fragment shader needs it for
// tiling, fog, the rim light and point lights. The normal is not unit length after the matrix and
// is normalised for each pixel.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Soft toon shading: light in two smooth steps with a sky-and-ground ambient, a rim light on the
// lit side, thin dark outlines (along the faces' edges on flat shapes, at the silhouette on round
// ones), textures projected from the world where they tile, then fog into the horizon colour.
// Each draw takes the variant with only the features it uses (see GlProgramVariants).
constexpr const char* kFragmentShader = R"(#version 300 es
// As SceneRenderer::kMostPointLights.
#define MOST_POINT_LIGHTS 4
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform float uTiling;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if defined(POINT_LIGHTS)
// xyz: where the light is, w: one over its range squared; unused ones are black.
uniform vec4 uPointPositions[MOST_POINT_LIGHTS];
uniform vec3 uPointColors[MOST_POINT_LIGHTS];
#endif
out vec4 fragColor;
vec2 WorldUv(vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.y > max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
    return uv / uTiling;
}
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor * vColor;
#if defined(TEXTURED) && defined(WORLD_UV)
    base *= texture(uTexture, WorldUv(n));
#elif defined(TEXTURED)
    base *= texture(uTexture, vUv);
#endif
#if defined(SOFT_EDGE)
    base.a *= smoothstep(0.5, 0.25, length(vUv - vec2(0.5)));
#endif
    vec3 colour = base.rgb;
#if defined(LIT)
    float diffuse = dot(n, -uLightDirection);
    float band = 0.3 + 0.4 * smoothstep(0.0, 0.12, diffuse) + 0.3 * smoothstep(0.45, 0.6, diffuse);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    float rim = smoothstep(0.55, 0.85, 1.0 - facing) * (0.15 + 0.25 * max(diffuse, 0.0));
    vec3 ambient = uAmbient * (0.85 + 0.25 * n.y);
    colour = base.rgb * (ambient + uLightColor * band) + uLightColor * rim;
#if defined(POINT_LIGHTS)
    // A warm pool round each lamp, fire or flash, lighting the faces turned to it.
    for (int i = 0; i < MOST_POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositions[i].xyz - vWorld;
        float squared = dot(toLight, toLight);
        float reach = max(1.0 - squared * uPointPositions[i].w, 0.0);
        float turned = smoothstep(-0.2, 0.4, dot(n, toLight) * inversesqrt(max(squared, 1e-4)));
        colour += base.rgb * uPointColors[i] * (reach * reach * turned);
    }
#endif
#if defined(OUTLINE_EDGES)
    vec2 edge = min(vUv, 1.0 - vUv) / max(fwidth(vUv), vec2(1e-5));
    colour *= mix(0.45, 1.0, smoothstep(0.6, 1.6, min(edge.x, edge.y)));
#elif defined(OUTLINE_SILHOUETTE)
    // Level faces (caps, flat patches) seen at a low angle are not silhouettes.
    colour *= abs(n.y) < 0.9 ? mix(0.5, 1.0, smoothstep(0.12, 0.3, facing)) : 1.0;
#endif
#endif
#if defined(FOG)
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    colour = mix(colour, uFogColor, fog * fog * (3.0 - 2.0 * fog));
#endif
    fragColor = vec4(colour, base.a);
}
)";

/// The bits of the program variants' features, in the order GlProgramVariants takes them.
enum Feature : unsigned {
    // Outlines and point lights sit inside this block of the shader, so their bits change nothing
    // without it.
    Lit = 1,
    Textured = 2,
    // Has an effect only together with Textured.
    WorldUv = 4,
    // Fades the alpha by the distance of the texture coordinate from the middle (0.5, 0.5), which
    // makes a disc's rim soft.
    SoftEdge = 8,
    // The shader tests this one first, so a draw with both outline bits would get edges only.
    OutlineEdges = 16,
    OutlineSilhouette = 32,
    // Callers leave this bit out: Use adds it from the frame's settings.
    Fog = 64,
    PointLit = 128
};

unsigned OutlineFeature(OutlineStyle outline) {
    switch (outline) {
    case OutlineStyle::Edges:
        return OutlineEdges;
    case OutlineStyle::Silhouette:
        return OutlineSilhouette;
    case OutlineStyle::None:
        return 0;
    }
    // Reached only by a value outside the enum, which is drawn without an outline.
    return 0;
}

// Distance a shadow is raised off the surface it lies on, so that the two do not fight over the
// same depth.
constexpr float kShadowLift = 0.02f;
/// Round shapes at least this many pixels in radius on screen are cut finely, those of at
/// least the second moderately, of the third coarsely, smaller ones (eyes, toes far away) in a
/// few facets.
constexpr float kHighDetailPixels = 48.0f;
constexpr float kMediumDetailPixels = 16.0f;
constexpr float kLowDetailPixels = 5.0f;
/// About the size of a prop merged into a static batch, in metres.
constexpr float kPropRadius = 1.0f;

void SetColor(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Alpha is dropped. The scale carries a light's intensity: 0.5 at intensity 2 is sent as 1.0, and
// values above 1 are not cut off here.
void SetRgb(int location, Color c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

void SetVector(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : programs(kVertexShader, kFragmentShader,
               {"LIT", "TEXTURED", "WORLD_UV", "SOFT_EDGE", "OUTLINE_EDGES", "OUTLINE_SILHOUETTE", "FOG",
                "POINT_LIGHTS"}),
      sky(std::make_unique<SkyRenderer>()), particles(std::make_unique<ParticleRenderer>()),
      textures(textures) {
    // Needs a current GL context. The vertex array remembers lineBuffer as the source of attribute
    // 0, so DrawLines can refill that buffer without describing the layout again. Colour attribute
    // 3 stays disabled here and reads the constant white set in BeginFrame.
    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// The GL context must still be current here, as the names are deleted through it.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &lineBuffer);
    glDeleteVertexArrays(1, &lineArray);
}

bool SceneRenderer::Valid() {
    return programs.Valid();
}

// Draws the camera's whole view into the framebuffer bound by the caller. The passes depend on
// their order: opaque shapes fill the depth buffer, and what follows is tested against it without
// writing to it. The clear comes before the validity check, so a renderer whose programs failed
// still shows the background colour.
void SceneRenderer::Draw(const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!Valid()) {
        return;
    }
    // A previous Draw may have left blending on.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Less or equal, as the sky at the far plane has the same depth as a cleared pixel and would
    // fail a strict test.
    glDepthFunc(GL_LEQUAL);
    BeginFrame(camera, height);
    // Every shape is closed or seen from one side: faces turned away are skipped.
    glEnable(GL_CULL_FACE);
    DrawOpaque();
    glDisable(GL_CULL_FACE);
    // From here on depth is tested but not written, so blended surfaces do not hide one another.
    glDepthMask(GL_FALSE);
    const RenderSettings& settings = RenderSettings::Current();
    if (settings.sky) {
        // After the opaque shapes, at the far plane: only the pixels they left are shaded.
        sky->Draw(camera, settings, frame.lightDirection, Time::TimeSinceLevelLoad());
        // The sky uses a program of its own. Forgetting the current one makes the next Use bind
        // its variant again instead of returning early.
        current = nullptr;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawShadows();
    glEnable(GL_CULL_FACE);
    DrawTranslucent();
    glDisable(GL_CULL_FACE);
    DrawLines();
    particles->Draw(camera);
    // Writes go back on because RenderSystem::DrawScene clears the depth without setting the mask
    // when there is no camera.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// The way the light travels, not the way to the light; the shader negates it. Without a main light
// it shines straight down.
Vector3 SceneRenderer::LightDirection() {
    const Light* light = Light::Main();
    return (light != nullptr ? light->GetTransform().Forward() : Vector3::Down).Normalized();
}

void SceneRenderer::BeginFrame(const Camera& camera, int height) {
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Light* light = Light::Main();
    const RenderSettings& settings = RenderSettings::Current();
    // Pixels per metre is the size on screen of one metre seen from one metre away: 720 rows with
    // a half-angle tangent of 0.5 give 360 / 0.5 = 720. Fog is left out unless its end lies beyond
    // its start, since the shader divides by the difference. Without a light, white at intensity 1
    // stands in.
    frame = {ViewFrustum(viewProjection),
             viewProjection,
             camera.GetTransform().Position(),
             static_cast<float>(height) * 0.5f / camera.TanHalfFov(),
             LightDirection(),
             light != nullptr ? light->color : Color::White,
             light != nullptr ? light->intensity : 1.0f,
             settings.fog && settings.fogEndDistance > settings.fogStartDistance ? Fog : 0u};
    // The remembered state is dropped for each camera, because other renderers may have bound
    // their own programs and textures since.
    current = nullptr;
    // Makes Use send the new camera and light values to each variant again.
    readyThisFrame.clear();
    boundTexture = nullptr;
    mirrored = false;
    // Set together with `mirrored`, since SetMirrored calls GL only when the flag changes.
    glFrontFace(GL_CCW);
    // The unit that the uTexture sampler is set to in Use.
    glActiveTexture(GL_TEXTURE0);
    // Shapes of their own have no vertex colours: the colour attribute reads white.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    // Last, as it needs the frustum and eye stored above, and before any Use, which uploads the
    // result.
    GatherPointLights();
}

// Picks the lights whose range sphere is in view and fills the arrays in the shape the shader
// takes them. When there are too many, those whose lit sphere comes closest to the eye win.
void SceneRenderer::GatherPointLights() {
    seenLights.clear();
    for (const PointLight* light : RenderLists::Current().pointLights) {
        const Vector3 at = light->GetTransform().Position();
        if (light->Shining() && frame.frustum.Sees(at, light->range)) {
            // The key is the distance to the edge of the light's range: 10 m away with range 8
            // gives 2 and beats 5 m away with range 1, which gives 4. It is negative when the eye
            // is inside the range.
            seenLights.emplace_back(Vector3::Distance(at, frame.eye) - light->range, light);
        }
    }
    const size_t count = std::min(seenLights.size(), kMostPointLights);
    // Only the first `count` need to be in order; the rest are not read.
    std::ranges::partial_sort(seenLights, seenLights.begin() + static_cast<std::ptrdiff_t>(count),
                              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Zeroes the unused slots, which the shader still loops over: black lights add nothing.
    pointLights = {};
    pointLights.count = count;
    for (size_t i = 0; i < count; ++i) {
        const PointLight& light = *seenLights[i].second;
        const Vector3 at = light.GetTransform().Position();
        const float strength = light.intensity;
        // Four floats a light. The inverse square spares the shader a division: range 4 is stored
        // as 0.0625, so at 4 m the falloff is 1 - 16 * 0.0625 = 0.
        std::ranges::copy(std::array{at.x, at.y, at.z, 1.0f / (light.range * light.range)},
                          pointLights.positions.begin() + static_cast<std::ptrdiff_t>(4 * i));
        std::ranges::copy(
            std::array{light.color.r * strength, light.color.g * strength, light.color.b * strength},
            pointLights.colors.begin() + static_cast<std::ptrdiff_t>(3 * i));
        pointLights.ranges[i] = light.range;
    }
}

// Whether some gathered light's sphere overlaps the given one. A light of range 5 reaches a shape
// of radius 1 at 5.5 m, since 5.5 < 6, but not at 6 m. With no lights it is false.
bool SceneRenderer::PointLights::Reach(Vector3 centre, float radius) const {
    for (size_t i = 0; i < count; ++i) {
        const Vector3 at{positions[4 * i], positions[4 * i + 1], positions[4 * i + 2]};
        if (Vector3::Distance(at, centre) < ranges[i] + radius) {
            return true;
        }
    }
    return false;
}

// Decided for each draw, so shapes out of reach of the lights take the cheaper variant without the
// light loop.
unsigned SceneRenderer::PointLightsOn(Vector3 centre, float radius) const {
    return pointLights.Reach(centre, radius) ? PointLit : 0u;
}

// Makes the variant for these features current and fills `slots` for the setters. Per-frame
// uniforms are sent the first time a variant is used after BeginFrame, so variants that are not
// drawn cost nothing.
void SceneRenderer::Use(unsigned features) {
    const GlProgram& wanted = programs.Get(features | frame.fog);
    // Variants are told apart by address, so a program must stay where it is while it is
    // remembered here.
    if (current == &wanted) {
        return;
    }
    wanted.Use();
    current = &wanted;
    // Uniform locations do not change once a program is linked, so they are looked up once for
    // each variant.
    auto [found, added] = slotsOf.try_emplace(&wanted);
    if (added) {
        found->second = {wanted.Uniform("uModel"), wanted.Uniform("uNormalMatrix"), wanted.Uniform("uColor"),
                         wanted.Uniform("uTiling")};
    }
    slots = found->second;
    // Each variant keeps its own values: the frame's are set once a frame on each, a draw's
    // whenever they change.
    programColor = std::nullopt;
    // An empty optional differs from any value, so the next draw sends its colour and tiling.
    programTiling = std::nullopt;
    // Already has this frame's values: uniforms stay with their program while others are in use.
    if (std::ranges::find(readyThisFrame, &wanted) != readyThisFrame.end()) {
        return;
    }
    readyThisFrame.push_back(&wanted);
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(wanted.Uniform("uViewProjection"), 1, GL_FALSE, frame.viewProjection.m.data());
    SetVector(wanted.Uniform("uLightDirection"), frame.lightDirection);
    SetRgb(wanted.Uniform("uLightColor"), frame.lightColor, frame.lightIntensity);
    SetRgb(wanted.Uniform("uAmbient"), settings.ambientLight);
    SetRgb(wanted.Uniform("uFogColor"), settings.fogColor);
    glUniform2f(wanted.Uniform("uFogRange"), settings.fogStartDistance, settings.fogEndDistance);
    SetVector(wanted.Uniform("uCameraPosition"), frame.eye);
    glUniform1i(wanted.Uniform("uTexture"), 0);
    // The arrays exist only in variants built with POINT_LIGHTS.
    if ((features & PointLit) != 0) {
        constexpr auto kLights = static_cast<GLsizei>(kMostPointLights);
        glUniform4fv(wanted.Uniform("uPointPositions"), kLights, pointLights.positions.data());
        glUniform3fv(wanted.Uniform("uPointColors"), kLights, pointLights.colors.data());
    }
}

unsigned SceneRenderer::LitFeatures(const GlTexture* texture, float tiling, OutlineStyle outline) {
    unsigned features = Lit | OutlineFeature(outline);
    if (texture != nullptr) {
        // A positive tiling projects the texture from the world; otherwise the mesh's own
        // coordinates are used. The shader divides by the tiling, so zero must not reach the
        // projected variant.
        features |= Textured | (tiling > 0.0f ? WorldUv : 0u);
    }
    return features;
}

// Gathers what is opaque from static batches, textured shapes and plain shapes into one list, then
// sorts and draws it. Plain shapes go through the groups first, so that siblings become a single
// draw.
void SceneRenderer::DrawOpaque() {
    drawList.clear();
    AddBatches();
    candidates.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        // DrawTranslucent makes the opposite test, so a shape is drawn in one pass or the other.
        if (renderer->color.a < 1.0f) {
            continue;
        }
        // Groups carry no texture, so a textured shape is drawn on its own.
        if (!renderer->texture.empty()) {
            AddMesh(*renderer);
            continue;
        }
        const Transform& pose = renderer->GetTransform();
        // Shapes out of view are offered too. Dropping them here would change a group's members,
        // and rebuild its mesh, whenever a part crossed the edge of the screen.
        candidates.push_back({renderer, LitFeatures(nullptr, 0.0f, OutlineOf(renderer->shape)),
                              DetailFor(pose.Position(), RadiusOf(*renderer, pose.LossyScale()))});
    }
    merged.clear();
    loose.clear();
    groups.Build(candidates, merged, loose);
    for (const RigidMeshGroups::Candidate& shape : loose) {
        // AddMesh culls the shape and works out its features again, now with point lights.
        AddMesh(*shape.renderer);
    }
    for (const RigidMeshGroups::Merged& group : merged) {
        AddGroup(group);
    }
    // By program and winding (the software renderer sets itself up again for each change of
    // either), then nearest first: what is hidden behind a nearer shape is not shaded. The
    // ground and other wide parts go last, as they lie behind nearly everything.
    std::ranges::sort(drawList, [](const DrawItem& a, const DrawItem& b) {
        if (a.features != b.features) {
            return a.features < b.features;
        }
        // Unmirrored items come first, so the winding changes at most once within a program.
        return a.mirrored != b.mirrored ? b.mirrored : a.distance < b.distance;
    });
    for (const DrawItem& item : drawList) {
        DrawItemNow(item);
    }
    // Leaves the usual winding for the passes that follow.
    SetMirrored(false);
}

void SceneRenderer::AddGroup(const RigidMeshGroups::Merged& group) {
    const Vector3 position = group.parent->Position();
    const Vector3 scale = group.parent->LossyScale();
    // The largest axis scales the sphere, so it still holds the group under uneven scaling: radius
    // 0.5 at scale (1, -2, 1) becomes 1.
    const float radius = group.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!frame.frustum.Sees(position, radius)) {
        return;
    }
    // White, as the parts' own colours were put into the merged mesh's vertices.
    drawList.push_back({group.features | PointLightsOn(position, radius), SortDistance(position, radius),
                        group.mesh, Matrix4x4::TRS(position, group.parent->Rotation(), scale), nullptr, 0.0f,
                        Color::White});
    // A negative determinant means the scale flips the shape: (-1, 1, 1) gives -1, while two
    // flipped axes cancel out.
    drawList.back().mirrored = drawList.back().model.Determinant3x3() < 0.0f;
}

float SceneRenderer::RadiusOf(const MeshRenderer& renderer, Vector3 scale) {
    return BoundingRadiusOf(renderer.shape) *
           std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

// Reuses the opaque pass's list, whose items have been drawn by now, but leaves it unsorted.
void SceneRenderer::DrawTranslucent() {
    // In the order they were enabled, as they blend.
    drawList.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if (renderer->color.a < 1.0f) {
            AddMesh(*renderer);
        }
    }
    for (const DrawItem& item : drawList) {
        DrawItemNow(item);
    }
    SetMirrored(false);
}

// Adds one shape to the draw list unless its bounding sphere is out of view. The item keeps
// pointers to the mesh and texture, so both must live until the list is drawn.
void SceneRenderer::AddMesh(const MeshRenderer& renderer) {
    const Transform& pose = renderer.GetTransform();
    const Vector3 position = pose.Position();
    const Vector3 scale = pose.LossyScale();
    const float radius = RadiusOf(renderer, scale);
    if (!frame.frustum.Sees(position, radius)) {
        return;
    }
    // A null texture makes LitFeatures choose an untextured variant.
    const GlTexture* texture = renderer.texture.empty() ? nullptr : textures.Find(renderer.texture);
    drawList.push_back(
        {LitFeatures(texture, renderer.tiling, OutlineOf(renderer.shape)) | PointLightsOn(position, radius),
         SortDistance(position, radius), &Mesh(renderer.shape, DetailFor(position, radius)),
         Matrix4x4::TRS(position, pose.Rotation(), scale), texture, renderer.tiling, renderer.color});
    drawList.back().mirrored = drawList.back().model.Determinant3x3() < 0.0f;
}

// Uploads a batch's meshes the first time its serial is seen, then adds its visible parts at the
// detail they need.
void SceneRenderer::AddBatches() {
    const auto& batches = RenderLists::Current().batches;
    // Looks for stale serials only when the cache outnumbers the batches. If one batch replaces
    // another, the cache grows to 2 against 1, and the next call drops the old meshes.
    if (batchMeshes.size() > batches.size()) {
        std::erase_if(batchMeshes, [&](const auto& entry) {
            return std::ranges::none_of(batches,
                                        [&](const StaticMeshBatch* b) { return b->Serial() == entry.first; });
        });
    }
    for (const StaticMeshBatch* batch : batches) {
        // Passed over, so 0 never becomes a key of the cache.
        if (batch->Serial() == 0) {
            continue;
        }
        auto& uploaded = batchMeshes[batch->Serial()];
        // The same serial is not uploaded twice, so a batch whose geometry changes needs a new one
        // to be shown.
        if (uploaded.empty()) {
            for (const StaticMeshBatch::Part& part : batch->Parts()) {
                for (const MeshData& mesh : part.meshes) {
                    // Stored flat, part after part, each with its cuts in MeshDetail order. The
                    // draw below relies on this: with four cuts a part, part 2 at detail 1 is at 2
                    // * 4 + 1 = 9.
                    uploaded.push_back(std::make_unique<GlMesh>(mesh));
                }
            }
        }
        for (size_t i = 0; i < batch->Parts().size(); ++i) {
            const StaticMeshBatch::Part& part = batch->Parts()[i];
            if (!frame.frustum.Sees(part.centre, part.radius)) {
                continue;
            }
            // A part holds many props about a metre across: cut as finely as its nearest one needs.
            const float nearest = Vector3::Distance(part.centre, frame.eye) - part.radius;
            const auto detail = static_cast<size_t>(DetailAt(nearest, kPropRadius));
            const GlTexture* texture = part.texture.empty() ? nullptr : textures.Find(part.texture);
            // The identity matrix, as a batch's vertices are already in world space.
            drawList.push_back(
                {LitFeatures(texture, part.tiling, part.outline) | PointLightsOn(part.centre, part.radius),
                 SortDistance(part.centre, part.radius), uploaded[i * kMeshDetails + detail].get(),
                 Matrix4x4::Identity(), texture, part.tiling, Color::White});
        }
    }
}

float SceneRenderer::SortDistance(Vector3 centre, float radius) const {
    constexpr float kWide = 30.0f;
    constexpr float kLast = 1e6f;
    const float distance = Vector3::Distance(centre, frame.eye);
    // A ground of radius 50 whose centre is 20 m away sorts at 1000020, behind a small shape at
    // 300 m. Wide parts keep their order among themselves.
    return radius > kWide ? kLast + distance : distance;
}

void SceneRenderer::DrawItemNow(const DrawItem& item) {
    // First, because the setters below write to the uniform locations it selects.
    Use(item.features);
    SetModel(item.model);
    SetMirrored(item.mirrored);
    SetDrawColor(item.color);
    BindTexture(item.texture, item.tiling);
    item.mesh->Draw();
}

// Measures to the near side of the sphere, so a large shape is cut by its closest point and not by
// its centre.
MeshDetail SceneRenderer::DetailFor(Vector3 centre, float radius) const {
    return DetailAt(Vector3::Distance(centre, frame.eye) - radius, radius);
}

// Estimates the radius in pixels. With 720 pixels per metre, a radius of 0.5 at 10 m covers 36 and
// gets Medium; at 5 m it covers 72 and gets High.
MeshDetail SceneRenderer::DetailAt(float distance, float radius) const {
    // The floor keeps the division sound when the eye touches the sphere or is inside it.
    const float pixels = radius * frame.pixelsPerMetre / std::max(distance, 0.01f);
    if (pixels >= kHighDetailPixels) {
        return MeshDetail::High;
    }
    if (pixels >= kMediumDetailPixels) {
        return MeshDetail::Medium;
    }
    return pixels >= kLowDetailPixels ? MeshDetail::Low : MeshDetail::Tiny;
}

void SceneRenderer::BindTexture(const GlTexture* texture, float tiling) {
    // Untextured variants read neither the sampler nor the tiling, so the last texture may stay
    // bound for a later draw.
    if (texture == nullptr) {
        return;
    }
    if (texture != boundTexture) {
        texture->Bind();
        boundTexture = texture;
        if (tiling > 0.0f) {
            texture->Repeat();
        }
    }
    // Checked apart from the texture, because the tiling belongs to the program and Use forgets it
    // on a switch.
    if (programTiling != tiling) {
        programTiling = tiling;
        glUniform1f(slots.tiling, tiling);
    }
}

void SceneRenderer::SetDrawColor(Color color) {
    // Use empties the remembered colour on a switch, so a new variant is sent one even if the last
    // draw had the same.
    if (programColor != color) {
        programColor = color;
        SetColor(slots.color, color);
    }
}

void SceneRenderer::SetMirrored(bool mirroring) {
    // A mirroring model matrix turns every triangle's winding round on screen.
    if (mirroring != mirrored) {
        mirrored = mirroring;
        // With culling on, the wrong winding would show a shape's inner faces and drop the outer
        // ones.
        glFrontFace(mirroring ? GL_CW : GL_CCW);
    }
}

// Casts a ray down from each object and lays a soft dark disc where it lands. No ground within
// maxDistance means no shadow.
void SceneRenderer::DrawShadows() {
    const auto& shadows = RenderLists::Current().shadows;
    if (shadows.empty()) {
        return;
    }
    Use(SoftEdge);
    const GlMesh& disc = Mesh(PrimitiveType::Disc);
    for (const BlobShadow* shadow : shadows) {
        const Vector3 from = shadow->GetTransform().Position();
        // The shadow may lie up to maxDistance below the object, so the sphere covers that drop
        // and the disc's size. It also saves the raycast for objects far out of view.
        if (!frame.frustum.Sees(from, shadow->size + shadow->maxDistance)) {
            continue;
        }
        RaycastHit hit;
        if (!Physics::Raycast(from, Vector3::Down, hit, shadow->maxDistance)) {
            continue;
        }
        // Fades as the object rises away from the ground.
        const float fade = 1.0f - hit.distance / shadow->maxDistance;
        SetDrawColor(Color::Black.WithAlpha(shadow->darkness * fade));
        // Turned to the surface's normal, so that the disc lies flat on a slope.
        SetModel(Matrix4x4::TRS(hit.point + hit.normal * kShadowLift,
                                Quaternion::FromToRotation(Vector3::Up, hit.normal),
                                Vector3::One * shadow->size));
        disc.Draw();
    }
}

void SceneRenderer::DrawLines() {
    const auto& lines = RenderLists::Current().lines;
    if (lines.empty()) {
        return;
    }
    // No features: plain colour, unlit, with fog if the frame has it.
    Use(0);
    // The points are already in world space.
    SetModel(Matrix4x4::Identity());
    glBindVertexArray(lineArray);
    // A vertex array does not restore this binding, and glBufferData writes to whichever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    for (const LineRenderer* line : lines) {
        const std::vector<Vector3> points = line->WorldPositions();
        // A strip needs two points to make a segment.
        if (points.size() < 2) {
            continue;
        }
        SetDrawColor(line->color);
        // Replaces the whole buffer for each line. The points must be three packed floats each, as
        // the constructor's layout expects.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector3)), points.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points.size()));
    }
}

// Sends the model matrix and its normal matrix to the variant chosen by the last Use. Normals need
// their own matrix, since the model's would tilt them off the surface under uneven scaling.
void SceneRenderer::SetModel(const Matrix4x4& model) const {
    glUniformMatrix4fv(slots.model, 1, GL_FALSE, model.m.data());
    const Matrix4x4 normal = model.NormalMatrix();
    // Takes the upper 3x3 part column by column, the order GL reads when told not to transpose.
    const float normal3[9] = {normal.At(0, 0), normal.At(1, 0), normal.At(2, 0),
                              normal.At(0, 1), normal.At(1, 1), normal.At(2, 1),
                              normal.At(0, 2), normal.At(1, 2), normal.At(2, 2)};
    glUniformMatrix3fv(slots.normalMatrix, 1, GL_FALSE, normal3);
}

// Builds a mesh on the first request for its shape and detail and keeps it for later frames. The
// mesh is held by pointer, so references in the draw list stay good while further meshes are
// added.
const GlMesh& SceneRenderer::Mesh(PrimitiveType shape, MeshDetail detail) {
    auto& mesh = meshes[{shape, detail}];
    if (!mesh) {
        mesh = std::make_unique<GlMesh>(MeshData::Primitive(shape, detail));
    }
    return *mesh;
}

} // namespace ruckus

#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSettings.h"

#include <GLES3/gl3.h>

#include <vector>

namespace ruckus {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Toon shading: three flat light bands, a rim that outlines silhouettes against the sky, fog.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform int uLit;
uniform int uTextured;
uniform int uSoftEdge;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured == 1) {
        base *= texture(uTexture, vUv);
    }
    if (uSoftEdge == 1) {
        base.a *= smoothstep(0.5, 0.25, length(vUv - vec2(0.5)));
    }
    vec3 colour = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        float band = diffuse > 0.6 ? 1.0 : (diffuse > 0.2 ? 0.6 : 0.25);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.3;
        colour = base.rgb * (uAmbient + uLightColor * band) + vec3(rim);
    }
    if (uFogRange.y > uFogRange.x) {
        float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColor, fog);
    }
    fragColor = vec4(colour, base.a);
}
)";

constexpr float kShadowLift = 0.02f;

void SetColor(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetRgb(int location, Color c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

void SetVector(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : program(kVertexShader, kFragmentShader), textures(textures) {
    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &lineBuffer);
    glDeleteVertexArrays(1, &lineArray);
}

void SceneRenderer::Draw(const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!Valid()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    program.Use();
    SetFrameUniforms(camera);
    glDisable(GL_BLEND);
    DrawMeshes(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows();
    DrawMeshes(true);
    DrawLines();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetFrameUniforms(const Camera& camera) {
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    const Light* light = Light::Main();
    const Vector3 direction = light != nullptr ? light->GetTransform().Forward() : Vector3::Down;
    SetVector(program.Uniform("uLightDirection"), direction.Normalized());
    SetRgb(program.Uniform("uLightColor"), light != nullptr ? light->color : Color::White,
           light != nullptr ? light->intensity : 1.0f);
    const RenderSettings& settings = RenderSettings::Current();
    SetRgb(program.Uniform("uAmbient"), settings.ambientLight);
    SetRgb(program.Uniform("uFogColor"), settings.fogColor);
    glUniform2f(program.Uniform("uFogRange"), settings.fogStartDistance,
                settings.fog ? settings.fogEndDistance : settings.fogStartDistance);
    SetVector(program.Uniform("uCameraPosition"), camera.GetTransform().Position());
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawMeshes(bool translucent) {
    glUniform1i(program.Uniform("uLit"), 1);
    glUniform1i(program.Uniform("uSoftEdge"), 0);
    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if ((renderer->color.a < 1.0f) == translucent) {
            DrawMesh(*renderer);
        }
    }
}

void SceneRenderer::DrawMesh(const MeshRenderer& renderer) {
    const Transform& pose = renderer.GetTransform();
    SetModel(Matrix4x4::TRS(pose.Position(), pose.Rotation(), pose.LossyScale()));
    SetColor(program.Uniform("uColor"), renderer.color);
    const GlTexture* texture = renderer.texture.empty() ? nullptr : textures.Find(renderer.texture);
    glUniform1i(program.Uniform("uTextured"), texture != nullptr ? 1 : 0);
    if (texture != nullptr) {
        texture->Bind();
    }
    Mesh(renderer.shape).Draw();
}

void SceneRenderer::DrawShadows() {
    const auto& shadows = RenderLists::Current().shadows;
    if (shadows.empty()) {
        return;
    }
    glUniform1i(program.Uniform("uLit"), 0);
    glUniform1i(program.Uniform("uTextured"), 0);
    glUniform1i(program.Uniform("uSoftEdge"), 1);
    const GlMesh& disc = Mesh(PrimitiveType::Disc);
    for (const BlobShadow* shadow : shadows) {
        const Vector3 from = shadow->GetTransform().Position();
        RaycastHit hit;
        if (!Physics::Raycast(from, Vector3::Down, hit, shadow->maxDistance)) {
            continue;
        }
        // Fades as the object rises away from the ground.
        const float fade = 1.0f - hit.distance / shadow->maxDistance;
        SetColor(program.Uniform("uColor"), Color::Black.WithAlpha(shadow->darkness * fade));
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
    glUniform1i(program.Uniform("uLit"), 0);
    glUniform1i(program.Uniform("uTextured"), 0);
    glUniform1i(program.Uniform("uSoftEdge"), 0);
    SetModel(Matrix4x4::Identity());
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    for (const LineRenderer* line : lines) {
        const std::vector<Vector3> points = line->WorldPositions();
        if (points.size() < 2) {
            continue;
        }
        SetColor(program.Uniform("uColor"), line->color);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector3)), points.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points.size()));
    }
}

void SceneRenderer::SetModel(const Matrix4x4& model) const {
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, model.m.data());
    const Matrix4x4 normal = model.NormalMatrix();
    const float normal3[9] = {normal.At(0, 0), normal.At(1, 0), normal.At(2, 0),
                              normal.At(0, 1), normal.At(1, 1), normal.At(2, 1),
                              normal.At(0, 2), normal.At(1, 2), normal.At(2, 2)};
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, normal3);
}

const GlMesh& SceneRenderer::Mesh(PrimitiveType shape) {
    auto& mesh = meshes[shape];
    if (!mesh) {
        mesh = std::make_unique<GlMesh>(MeshData::Primitive(shape));
    }
    return *mesh;
}

} // namespace ruckus

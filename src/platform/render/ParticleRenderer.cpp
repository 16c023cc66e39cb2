#include "platform/render/ParticleRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderLists.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace ruckus {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Flat cartoon paint: two tones and a dark rim rather than soft gradients, so a burst reads as
// drawn shapes on a small screen. Each shape has a program of its own: a software renderer runs
// every branch of a shader for every pixel, and smoke covers many pixels many times over.
constexpr const char* kFragmentHead = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    vec3 colour = vColor.rgb;
    float alpha;
)";

constexpr const char* kFragmentTail = R"(
    if (alpha <= 0.01) {
        discard;
    }
    fragColor = vec4(colour, alpha * vColor.a);
}
)";

/// Each shape's paint, by ParticleShape.
constexpr std::array<const char*, ParticleRenderer::kShapes> kShapePaint{
    // Puff
    R"(float d = length(p);
    alpha = 1.0 - smoothstep(0.8, 1.0, d);
    colour *= mix(1.12, 0.82, smoothstep(-0.4, 0.6, p.x * 0.5 - p.y));)",
    // Spark
    R"(alpha = max(1.0 - length(p * vec2(1.0, 4.0)), 0.0) * 2.0;
    colour = mix(colour, vec3(1.0), alpha * 0.5);)",
    // Feather
    R"(float d = length(p * vec2(1.0, 2.4));
    alpha = 1.0 - smoothstep(0.85, 1.0, d);
    colour *= abs(p.y) < 0.06 && abs(p.x) < 0.9 ? 0.7 : 1.0;
    colour *= d > 0.8 ? 0.65 : 1.0;)",
    // Drop
    R"(float d = length(p);
    alpha = 1.0 - smoothstep(0.9, 1.0, d);
    colour *= d > 0.7 ? 0.6 : (length(p - vec2(-0.3, 0.3)) < 0.25 ? 1.5 : 1.0);)",
    // Star
    R"(float angle = atan(p.y, p.x);
    float radius = 0.55 + 0.45 * abs(cos(angle * 2.5));
    float d = length(p) / radius;
    alpha = 1.0 - smoothstep(0.85, 1.0, d);
    colour = mix(vec3(1.0), colour, smoothstep(0.2, 0.6, d));)"};

std::string FragmentShaderOf(size_t shape) {
    return std::string(kFragmentHead) + kShapePaint[shape] + kFragmentTail;
}

constexpr float kSparkStretch = 0.06f;
/// A drop, feather, spark or star never covers more than this share of the view's height: blood
/// off a hit at arm's length flies at the camera and would otherwise fill the screen. Smoke and
/// fire puffs are left whole, as a player standing in a cloud should be inside it.
constexpr float kMostOfViewHeight = 0.08f;

} // namespace

ParticleRenderer::ParticleRenderer() {
    for (size_t shape = 0; shape < kShapes; ++shape) {
        programs[shape] = std::make_unique<GlProgram>(kVertexShader, FragmentShaderOf(shape));
        viewProjectionAt[shape] = programs[shape]->Uniform("uViewProjection");
    }
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

float ParticleRenderer::DrawnSize(const ParticleSprite& sprite, const View& view) {
    if (sprite.shape == ParticleShape::Puff) {
        return sprite.size;
    }
    const float depth = Vector3::Dot(sprite.position - view.eye, view.forward);
    // Behind the near plane it would be cut by it anyway: a sliver is not worth a square.
    if (depth < view.nearest) {
        return 0.0f;
    }
    return std::min(sprite.size, depth * view.mostSizePerMetre);
}

void ParticleRenderer::AddSprite(const ParticleSprite& sprite, const View& view) {
    const float size = DrawnSize(sprite, view);
    if (size <= 0.0f) {
        return;
    }
    Vector3 across;
    Vector3 along;
    if (sprite.shape == ParticleShape::Spark) {
        // Streaked along the motion as seen from the camera, as wide as the spark's size.
        const Vector3 motion = sprite.velocity - view.forward * Vector3::Dot(sprite.velocity, view.forward);
        const float speed = motion.Magnitude();
        along = speed > 1e-3f ? motion / speed : view.up;
        across = Vector3::Cross(view.forward, along);
        // The streak shrinks with the spark.
        along *= size * 0.5f + speed * kSparkStretch * size / sprite.size;
        across *= size * 0.5f;
    } else {
        const float c = std::cos(sprite.rotation);
        const float s = std::sin(sprite.rotation);
        across = (view.right * c + view.up * s) * (size * 0.5f);
        along = (view.up * c - view.right * s) * (size * 0.5f);
    }
    const Color k = sprite.color;
    const Vector3 corners[4] = {sprite.position - across - along, sprite.position + across - along,
                                sprite.position + across + along, sprite.position - across + along};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vertex>& into = shapeVertices[static_cast<size_t>(sprite.shape) % kShapes];
    for (int i = 0; i < 4; ++i) {
        into.push_back(
            {{corners[i].x, corners[i].y, corners[i].z}, {uvs[i][0], uvs[i][1]}, {k.r, k.g, k.b, k.a}});
    }
}

bool ParticleRenderer::Valid() const {
    return std::ranges::all_of(programs, [](const auto& program) { return program && program->Valid(); });
}

void ParticleRenderer::Draw(const Camera& camera) {
    const auto& lists = RenderLists::Current().particles;
    if (!Valid() || lists.empty()) {
        return;
    }
    const Transform& pose = camera.GetTransform();
    const View view{pose.Position(), pose.Right(),         pose.Up(),
                    pose.Forward(),  camera.nearClipPlane, kMostOfViewHeight * 2.0f * camera.TanHalfFov()};
    for (std::vector<Vertex>& shape : shapeVertices) {
        shape.clear();
    }
    for (const std::vector<ParticleSprite>* sprites : lists) {
        for (const ParticleSprite& sprite : *sprites) {
            AddSprite(sprite, view);
        }
    }
    // One buffer holds every shape's squares, one after another.
    vertices.clear();
    std::array<size_t, kShapes + 1> firstQuad{};
    for (size_t shape = 0; shape < kShapes; ++shape) {
        vertices.insert(vertices.end(), shapeVertices[shape].begin(), shapeVertices[shape].end());
        firstQuad[shape + 1] = vertices.size() / 4;
    }
    if (vertices.empty()) {
        return;
    }
    glBindVertexArray(vertexArray);
    UploadIndices(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (size_t shape = 0; shape < kShapes; ++shape) {
        const size_t quads = firstQuad[shape + 1] - firstQuad[shape];
        if (quads == 0) {
            continue;
        }
        programs[shape]->Use();
        glUniformMatrix4fv(viewProjectionAt[shape], 1, GL_FALSE, viewProjection.m.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstQuad[shape] * 6 * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}

void ParticleRenderer::UploadIndices(size_t quads) {
    if (quads * 6 <= indexCapacity) {
        return;
    }
    // One index list serves every frame; it grows to the most particles seen.
    std::vector<uint32_t> indices;
    indices.reserve(quads * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexCapacity = indices.size();
}

} // namespace ruckus

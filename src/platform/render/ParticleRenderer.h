#pragma once

#include "platform/render/GlProgram.h"
#include "platform/render/ParticleSprite.h"

#include <array>
#include <memory>
#include <vector>

namespace ruckus {

class Camera;

/// Draws every live particle of the current engine in one draw call a shape: camera-facing
/// squares built on the CPU each frame, painted by shape in the fragment shader, blended over
/// the scene without writing depth (GL context current).
class ParticleRenderer {
public:
    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    static constexpr size_t kShapes = 5;

    bool Valid() const;
    void Draw(const Camera& camera);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };

    /// The camera as the squares face it; mostSizePerMetre: the largest a drop may be drawn, in
    /// metres for each metre of depth.
    struct View {
        Vector3 eye;
        Vector3 right;
        Vector3 up;
        Vector3 forward;
        float nearest = 0.0f;
        float mostSizePerMetre = 0.0f;
    };

    void AddSprite(const ParticleSprite& sprite, const View& view);
    /// How large the sprite is drawn: drops, feathers, sparks and stars near the camera shrink.
    static float DrawnSize(const ParticleSprite& sprite, const View& view);
    void UploadIndices(size_t quads);

    std::array<std::unique_ptr<GlProgram>, kShapes> programs;
    std::array<int, kShapes> viewProjectionAt{};
    std::array<std::vector<Vertex>, kShapes> shapeVertices;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    size_t indexCapacity = 0;
    std::vector<Vertex> vertices;
};

} // namespace ruckus

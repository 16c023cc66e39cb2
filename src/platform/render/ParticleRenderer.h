#pragma once

#include "platform/render/GlProgram.h"
#include "platform/render/ParticleSprite.h"

#include <vector>

namespace ruckus {

class Camera;

/// Draws every live particle of the current engine in one draw call: camera-facing squares
/// built on the CPU each frame, painted by shape in the fragment shader, blended over the scene
/// without writing depth (GL context current).
class ParticleRenderer {
public:
    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    bool Valid() const { return program.Valid(); }
    void Draw(const Camera& camera);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
        float shape;
    };

    void AddSprite(const ParticleSprite& sprite, Vector3 right, Vector3 up, Vector3 forward);

    GlProgram program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    size_t indexCapacity = 0;
    std::vector<Vertex> vertices;
};

} // namespace ruckus

#pragma once

#include "platform/render/MeshData.h"

namespace ruckus {

/// A mesh uploaded to the GPU: attribute 0 position, 1 normal, 2 texture coordinate and, for a
/// mesh with vertex colours, 3 colour.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws the triangles with whatever program is in use.
    void Draw() const;

private:
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
};

} // namespace ruckus

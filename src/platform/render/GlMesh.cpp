/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer and a 32-bit index buffer,
 * then records both in a vertex array object. The constructor does the whole upload, so a draw
 * only binds that object and issues one indexed call. Construction, drawing and destruction need a
 * current GL context.
 */
#include "platform/render/GlMesh.h"

#include <GLES3/gl3.h>

#include <vector>

namespace ruckus {

GlMesh::GlMesh(const MeshData& data) : indexCount(static_cast<int>(data.indices.size())) {
    // Colours count only when there is one for each vertex: 4 colours on 24 positions are left out
    // of the buffer.
    const bool coloured = data.colors.size() == data.positions.size() && !data.colors.empty();
    const int floats = coloured ? 12 : 8;
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * static_cast<size_t>(floats));
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3 p = data.positions[i];
        // Normals and uvs must be at least as long as positions, since neither length is checked.
        const Vector3 n = data.normals[i];
        const Vector2 uv = data.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (coloured) {
            const Color c = data.colors[i];
            vertices.insert(vertices.end(), {c.r, c.g, c.b, c.a});
        }
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array object remembers this binding, so it must be made while that object is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(static_cast<size_t>(floats) * sizeof(float));
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Without colours attribute 3 stays off and reads the constant the renderer sets.
    for (GLuint attribute = 0; attribute < (coloured ? 4u : 3u); ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Offsets run 0, 3, 6, 8 in floats, so with 4-byte floats a colour starts at byte 32 of a
        // 48-byte vertex.
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void GlMesh::Draw() const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace ruckus

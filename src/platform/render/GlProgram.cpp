/*
 * Turns a pair of shader sources into one linked program and remembers where its uniforms are. A
 * failure at either stage is logged and leaves the program handle at zero, which is what Valid()
 * tests. The uniform cache is filled inside a const method, without locking.
 */
#include "platform/render/GlProgram.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <string>

namespace ruckus {

namespace {

GLuint Compile(GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    // A view need not end in a zero byte, so the length goes along with the pointer.
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("render", "shader does not compile: {}", log.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Both stages compile before either is tested, so one run logs the errors of both.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            std::string log(1024, '\0');
            glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
            Log::Error("render", "shaders do not link: {}", log.c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // With linking over, the shader objects can go: GL keeps an attached one until its program is
    // deleted, and ignores a zero.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

void GlProgram::Use() const {
    glUseProgram(program);
}

int GlProgram::Uniform(std::string_view name) const {
    for (const auto& [known, location] : locations) {
        if (known == name) {
            return location;
        }
    }
    std::string key(name);
    const int location = glGetUniformLocation(program, key.c_str());
    // A -1 is stored too, so a missing name is asked of GL once.
    locations.emplace_back(std::move(key), location);
    return location;
}

} // namespace ruckus

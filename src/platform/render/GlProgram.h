#pragma once

#include <string_view>

namespace ruckus {

/// A linked GLSL ES 3.00 program (the window's context must be current).
class GlProgram {
public:
    /// Compiles and links; Valid() is false (with the compiler's log) when that fails.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program != 0; }
    void Use() const;
    /// -1 for a uniform the program does not have (GL ignores it then).
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};

} // namespace ruckus

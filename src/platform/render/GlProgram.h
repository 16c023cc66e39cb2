#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    /// -1 for a uniform the program does not have (GL ignores it then). Found once a name:
    /// asking GL by name each draw costs the main thread more than many draws.
    int Uniform(std::string_view name) const;

private:
    unsigned program = 0;
    mutable std::vector<std::pair<std::string, int>> locations;
};

} // namespace ruckus

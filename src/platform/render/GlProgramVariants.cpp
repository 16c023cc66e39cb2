/*
 * Builds programs on demand from one pair of sources, keyed by a bit mask. Get() looks the mask up
 * and, on a miss, has WithDefines() put the chosen names into both sources before compiling.
 */
#include "platform/render/GlProgramVariants.h"

namespace ruckus {

GlProgramVariants::GlProgramVariants(std::string vertexSource, std::string fragmentSource,
                                     std::vector<std::string> features)
    : vertexSource(std::move(vertexSource)), fragmentSource(std::move(fragmentSource)),
      features(std::move(features)) {}

const GlProgram& GlProgramVariants::Get(unsigned wanted) {
    auto& program = programs[wanted];
    if (!program) {
        // A variant that fails to compile is kept as well, so later calls return it without
        // another try.
        program = std::make_unique<GlProgram>(WithDefines(vertexSource, wanted),
                                              WithDefines(fragmentSource, wanted));
    }
    return *program;
}

bool GlProgramVariants::Valid() {
    return Get(0).Valid();
}

std::string GlProgramVariants::WithDefines(const std::string& source, unsigned wanted) const {
    // The #version line has to stay first.
    const size_t lineEnd = source.find('\n');
    const size_t split = lineEnd == std::string::npos ? source.size() : lineEnd + 1;
    std::string defines;
    for (size_t bit = 0; bit < features.size(); ++bit) {
        // With features {"A", "B"}, wanted = 2 adds only "#define B 1".
        if ((wanted & (1u << bit)) != 0) {
            defines += "#define " + features[bit] + " 1\n";
        }
    }
    return source.substr(0, split) + defines + source.substr(split);
}

} // namespace ruckus

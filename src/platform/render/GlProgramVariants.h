#pragma once

#include "platform/render/GlProgram.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {

/// One shader compiled in variants, each with its own set of features switched on as
/// preprocessor names: a software renderer runs every branch of a shader for every pixel, even
/// one decided by a uniform, so a feature a draw does not use should not be in its program.
class GlProgramVariants {
public:
    /// The sources start with their #version line; `features` names bit i of a variant's key.
    GlProgramVariants(std::string vertexSource, std::string fragmentSource,
                      std::vector<std::string> features);

    /// The program with the features of the set bits, compiled the first time it is asked for.
    const GlProgram& Get(unsigned features);
    /// Whether the variant with no features compiles and links.
    bool Valid();

private:
    std::string WithDefines(const std::string& source, unsigned features) const;

    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::string> features;
    std::map<unsigned, std::unique_ptr<GlProgram>> programs;
};

} // namespace ruckus

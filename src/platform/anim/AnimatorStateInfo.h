#pragma once

#include <string>

namespace ruckus {

/// Where one layer of an animator is.
struct AnimatorStateInfo {
    /// The state's name; empty when the layer has no states.
    std::string name;
    /// "Layer.State".
    std::string fullPath;
    /// Passes of the clip so far: 0.5 halfway through the first, 2.25 a quarter into the third.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

} // namespace ruckus

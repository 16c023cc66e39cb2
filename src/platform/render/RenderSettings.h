#pragma once

#include "platform/math/Color.h"

namespace ruckus {

/// Scene-wide lighting of the current engine: the ambient light that keeps shaded sides
/// readable and a linear distance fog.
struct RenderSettings {
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = true;
    Color fogColor{0.53f, 0.75f, 0.92f, 1.0f};
    float fogStartDistance = 40.0f;
    float fogEndDistance = 160.0f;

    static RenderSettings& Current();
};

} // namespace ruckus

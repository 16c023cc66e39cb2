#pragma once

#include "platform/math/Color.h"

namespace ruckus {

/// Scene-wide lighting of the current engine: the ambient light that keeps shaded sides
/// readable, a linear distance fog and the sky. With `sky` on, the frame behind the scene is a
/// gradient from the fog colour at the horizon to `skyColor` overhead, with a sun glow and
/// drifting clouds covering about `cloudCover` (0..1) of it; off, it is the camera's
/// background colour.
struct RenderSettings {
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = true;
    Color fogColor{0.53f, 0.75f, 0.92f, 1.0f};
    float fogStartDistance = 40.0f;
    float fogEndDistance = 160.0f;
    bool sky = false;
    Color skyColor{0.25f, 0.55f, 0.95f, 1.0f};
    float cloudCover = 0.4f;

    static RenderSettings& Current();
};

} // namespace ruckus

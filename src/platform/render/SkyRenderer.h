#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/GlProgram.h"

namespace ruckus {

class Camera;
struct RenderSettings;

/// Paints the sky behind a camera's scene: the gradient, the sun's glow and drifting clouds of
/// the current RenderSettings, on one screen-filling triangle at the far plane (GL context
/// current; drawn after the opaque scene with depth testing, it fills only what they left).
class SkyRenderer {
public:
    SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;
    ~SkyRenderer();

    bool Valid() const { return program.Valid(); }
    /// sunDirection is the way the light shines (towards the ground); seconds moves the clouds.
    void Draw(const Camera& camera, const RenderSettings& settings, Vector3 sunDirection, float seconds);

private:
    GlProgram program;
    unsigned emptyArray = 0;
};

} // namespace ruckus

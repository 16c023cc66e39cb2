#pragma once

namespace ruckus {

/// An off-screen colour and depth buffer the 3-D scene is drawn into at less than the window's
/// size, then stretched over the window with linear filtering before the interface is drawn
/// at full size on top (GL context current). Its buffers are made on first use and again
/// whenever the size changes.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Draws from now on go into a width x height buffer; false (with a log line, once) when
    /// the driver cannot make one, and the window stays the target.
    bool Bind(int width, int height);
    /// Stretches what was drawn over the window's windowWidth x windowHeight and makes the
    /// window the target again.
    void StretchToWindow(int windowWidth, int windowHeight);

private:
    bool Resize(int newWidth, int newHeight);
    void Release();

    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
    bool failed = false;
};

} // namespace ruckus

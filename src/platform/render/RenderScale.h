#pragma once

#include <string>
#include <vector>

namespace ruckus {

/// How large the 3-D scene is drawn against the window, the interface always at full size. A
/// fixed scale stays as set; an automatic one starts at kAutomaticStart and follows the time the
/// frames take, one step at a time and at most once every kSecondsBetweenChanges, so the
/// picture never pumps between sharp and soft:
///
///     RenderScale scale = RenderScale::Automatic("software renderer");
///     scale.FrameDrawn(busySeconds); // after each frame; true when the scale changed
///     const float drawn = scale.Value();
class RenderScale {
public:
    static constexpr float kSmallest = 0.5f;
    static constexpr float kLargest = 1.0f;
    static constexpr float kAutomaticStart = 0.7f;
    static constexpr float kStep = 0.1f;
    /// The frame rate an automatic scale keeps at least.
    static constexpr float kTargetFps = 30.0f;
    static constexpr float kSecondsBetweenChanges = 3.0f;

    /// The full-size picture: the scene straight into the window.
    RenderScale() = default;
    /// A fixed scale, clamped to kSmallest..kLargest.
    static RenderScale Fixed(float scale);
    /// A scale that adapts to the frame rate; why says what asked for it (for the log).
    static RenderScale Automatic(const std::string& why);

    float Value() const { return value; }
    bool IsAutomatic() const { return automatic; }
    /// Counts one frame that kept the renderer busy this long (waiting for a frame cap not
    /// included); true when the scale changed, with a log line.
    bool FrameDrawn(float busySeconds);
    /// The size the scene is drawn at for a window of this size (at least a pixel).
    int Scaled(int windowPixels) const;
    /// Logs the scale in use.
    void LogChoice() const;

private:
    float Median() const;
    void Change(float to, float fps);

    float value = kLargest;
    bool automatic = false;
    std::string reason = "full size";
    /// Busy times since the last change; the frames just after a change are not counted, as
    /// they still pay for it.
    std::vector<float> frameTimes;
    float sinceChange = 0.0f;
};

} // namespace ruckus

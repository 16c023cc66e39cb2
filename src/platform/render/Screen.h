#pragma once

namespace ruckus {

/// The size of the current engine's screen in pixels. The window sets it every frame; without a
/// window (headless runs, tests) it stays at 1280 x 720 unless a test sets it.
class Screen {
public:
    static int Width();
    static int Height();
    /// Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

} // namespace ruckus

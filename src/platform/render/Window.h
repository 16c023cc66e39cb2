#pragma once

#include "platform/core/Event.h"

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace ruckus {

/// How to open the game window.
struct WindowConfig {
    std::string title = "Ruckus";
    int width = 1280;
    int height = 720;
    /// Not shown on any display (screenshots, tests).
    bool hidden = false;
};

/// The SDL window with its OpenGL ES 3.0 context, the one code path for phones and desktop.
/// Where no display is available (no X server), SDL's offscreen video driver is tried, which
/// renders with Mesa's software rasteriser.
class Window {
public:
    /// Opens a window; null (with a log line saying why) when no GL ES 3 context can be made.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels.
    int Width() const { return width; }
    int Height() const { return height; }
    /// Size in the window system's units (smaller than the drawable on high-DPI screens).
    int LogicalWidth() const;
    int LogicalHeight() const;

    /// The GL driver's name for its renderer ("llvmpipe (LLVM 15.0.7, 256 bits)").
    const std::string& RendererName() const { return rendererName; }
    /// The frames are drawn by the processor (Mesa's llvmpipe, softpipe or swrast), not a GPU.
    bool SoftwareRenderer() const;

    /// Handles window events (close, resize) and passes every event on to RawEvents.
    void PollEvents();
    /// Every SDL event polled, for input handling.
    Event<const SDL_Event&>& RawEvents() { return rawEvents; }
    /// The player closed the window.
    bool CloseRequested() const { return closeRequested; }
    /// Shows the frame just drawn.
    void Present();

private:
    Window() = default;
    bool Create(const WindowConfig& config);
    void UpdateSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    bool closeRequested = false;
    std::string rendererName;
    Event<const SDL_Event&> rawEvents;
};

} // namespace ruckus

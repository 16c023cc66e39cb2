#pragma once

#include "platform/core/Event.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace ruckus {

class Engine;

/// The game program's window and renderer, plugged into its engine: what a run with a screen
/// (or a screenshot run) adds to a headless one.
class RenderHost {
public:
    /// Opens the window (hidden for screenshots) and installs the renderer; null (with a log
    /// line) when no window can be made.
    static std::unique_ptr<RenderHost> Open(Engine& engine, bool hidden);

    /// Makes the mouse a finger on the screen (playing the touch controls at a desktop).
    void MouseAsFinger(bool asFinger) { input.SetMouseAsFinger(asFinger); }
    /// How large the scene is drawn against the window; see RenderScale.
    void SetRenderScale(RenderScale scale) { renderer.SetRenderScale(std::move(scale)); }
    /// The window's frames are drawn by the processor rather than a GPU.
    bool SoftwareRenderer() const { return window->SoftwareRenderer(); }
    const std::string& RendererName() const { return window->RendererName(); }
    /// Keeps the picture of the frameth frame drawn from now on (1 = the next frame).
    void CaptureAfterFrames(int frame);
    /// Writes the kept picture as a PNG; false (with a log line) when there is none or it
    /// cannot be written.
    bool SaveCapture(const std::filesystem::path& file);

    RenderHost(std::unique_ptr<Window> window, Engine& engine);

private:
    std::unique_ptr<Window> window;
    RenderSystem renderer;
    /// Every event the window polls becomes the engine's input.
    SdlInputTranslator input;
    Subscription windowEvents;
    int framesToCapture = 0;
    Subscription frameCounter;
};

} // namespace ruckus

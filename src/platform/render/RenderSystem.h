#pragma once

#include "platform/core/Event.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/RenderScale.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/Window.h"

#include <chrono>
#include <memory>
#include <optional>

namespace ruckus {

class Engine;
class SceneRenderer;
class TextureCache;
class UiRenderer;

/// Draws an engine's frames into a window: window events at the start of each frame (closing
/// the window quits the engine), then in the Render phase every enabled camera in depth order,
/// the canvases over them, and the frame shown. Runs without a window never make one:
///
///     auto window = Window::Open({.hidden = true});
///     RenderSystem renderer(*window);
///     renderer.Install(engine);
///     renderer.CaptureNextFrame();
///     engine.Step(1.0f / 60.0f);
///     renderer.TakeCapture()->SavePng("shot.png");
class RenderSystem {
public:
    explicit RenderSystem(Window& window);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The shaders compiled.
    bool Valid() const;
    /// Plugs into engine's frame; one engine at a time (installing again moves it).
    void Install(Engine& engine);
    /// Draws the current engine's scene (at the render scale) and UI into the window's back
    /// buffer (no present).
    void Render();
    /// Keeps the pixels of the next frame drawn, for TakeCapture.
    void CaptureNextFrame() { captureRequested = true; }
    /// How large the scene is drawn against the window (full size until set); logged once here.
    void SetRenderScale(RenderScale scale);
    const RenderScale& Scale() const { return scale; }
    /// The frame captured after CaptureNextFrame, once; none before it is drawn.
    std::optional<PixelBuffer> TakeCapture();
    /// The pixels of the back buffer as drawn so far.
    PixelBuffer ReadPixels() const;
    /// The same into a buffer kept by the caller, which grows only when the window does: a
    /// fresh frame's worth of memory every frame costs more than reading it.
    void ReadPixels(PixelBuffer& into) const;

private:
    void RenderAndPresent();
    void DrawScene(int width, int height);

    using Clock = std::chrono::steady_clock;

    Window& window;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    RenderScale scale;
    SceneTarget sceneTarget;
    /// When this frame began, for the busy time an automatic scale follows.
    Clock::time_point frameStart;
    bool captureRequested = false;
    std::optional<PixelBuffer> capture;
    Subscription frameStartHook;
    Subscription renderHook;
};

} // namespace ruckus

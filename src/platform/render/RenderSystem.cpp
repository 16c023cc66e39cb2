/*
 * Runs the drawing side of a frame. Install hangs two hooks on the engine: the first starts the
 * clock and reads window events, the second draws, copies the pixels if a capture was asked for,
 * shows the frame and reports the time taken to the render scale. The cameras draw the scene
 * either straight to the window or into a smaller target that is then stretched, and the interface
 * follows at full window size.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <utility>

namespace ruckus {

namespace {

constexpr float kNoCameraGray = 0.1f;

} // namespace

RenderSystem::RenderSystem(Window& window)
    : window(window), textures(std::make_unique<TextureCache>()),
      scene(std::make_unique<SceneRenderer>(*textures)), ui(std::make_unique<UiRenderer>(*textures)) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Valid() const {
    return scene->Valid();
}

void RenderSystem::Install(Engine& engine) {
    frameStartHook = engine.AddPhaseHook(FramePhase::FrameStart, [this, &engine] {
        frameStart = Clock::now();
        window.PollEvents();
        if (window.CloseRequested()) {
            engine.Quit();
        }
    });
    renderHook = engine.AddPhaseHook(FramePhase::Render, [this] { RenderAndPresent(); });
}

void RenderSystem::SetRenderScale(RenderScale newScale) {
    scale = std::move(newScale);
    scale.LogChoice();
}

void RenderSystem::Render() {
    const int width = window.Width();
    const int height = window.Height();
    Screen::SetSize(width, height);
    // A software renderer's time goes into shading pixels: fewer of them for the scene buys
    // the frame rate, while the interface's text and outlines stay sharp at full size.
    const bool scaled =
        scale.Value() < RenderScale::kLargest && sceneTarget.Bind(scale.Scaled(width), scale.Scaled(height));
    // If the target cannot be bound, the scene is drawn straight at window size.
    if (scaled) {
        DrawScene(scale.Scaled(width), scale.Scaled(height));
        sceneTarget.StretchToWindow(width, height);
    } else {
        DrawScene(width, height);
    }
    // After the stretch, which would otherwise cover the interface.
    ui->Draw(width, height);
}

void RenderSystem::DrawScene(int width, int height) {
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // SceneRenderer::Draw does the clearing for a camera; without one, the last frame would show
    // through.
    if (cameras.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(kNoCameraGray, kNoCameraGray, kNoCameraGray, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) {
        scene->Draw(*camera, width, height);
    }
}

void RenderSystem::RenderAndPresent() {
    Render();
    // Before Present, as a back buffer's contents are undefined once it is swapped.
    if (captureRequested) {
        capture = ReadPixels();
        captureRequested = false;
    }
    window.Present();
    scale.FrameDrawn(std::chrono::duration<float>(Clock::now() - frameStart).count());
}

std::optional<PixelBuffer> RenderSystem::TakeCapture() {
    return std::exchange(capture, std::nullopt);
}

PixelBuffer RenderSystem::ReadPixels() const {
    PixelBuffer frame;
    ReadPixels(frame);
    return frame;
}

void RenderSystem::ReadPixels(PixelBuffer& into) const {
    into.width = window.Width();
    into.height = window.Height();
    into.pixels.resize(static_cast<size_t>(into.width) * static_cast<size_t>(into.height));
    // A pixel is 4 bytes, so rows need no padding and fill `pixels` exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL starts at the bottom row, so the picture is stored bottom up.
    glReadPixels(0, 0, into.width, into.height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
}

} // namespace ruckus

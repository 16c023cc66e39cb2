#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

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
        window.PollEvents();
        if (window.CloseRequested()) {
            engine.Quit();
        }
    });
    renderHook = engine.AddPhaseHook(FramePhase::Render, [this] { RenderAndPresent(); });
}

void RenderSystem::Render() {
    const int width = window.Width();
    const int height = window.Height();
    Screen::SetSize(width, height);
    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (cameras.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(kNoCameraGray, kNoCameraGray, kNoCameraGray, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) {
        scene->Draw(*camera, width, height);
    }
    ui->Draw(width, height);
}

void RenderSystem::RenderAndPresent() {
    Render();
    if (captureRequested) {
        capture = ReadPixels();
        captureRequested = false;
    }
    window.Present();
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
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, into.width, into.height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
}

} // namespace ruckus

/*
 * Ties a window, its renderer and the input translator to one engine. Window events flow to the
 * input, while a hook in the UI phase counts down to a requested capture. The picture is later
 * taken from the renderer and written by SaveCapture.
 */
#include "platform/render/RenderHost.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace ruckus {

std::unique_ptr<RenderHost> RenderHost::Open(Engine& engine, bool hidden) {
    auto window = Window::Open({.hidden = hidden});
    if (!window) {
        return nullptr;
    }
    return std::make_unique<RenderHost>(std::move(window), engine);
}

RenderHost::RenderHost(std::unique_ptr<Window> openedWindow, Engine& engine)
    : window(std::move(openedWindow)), renderer(*window), input(engine) {
    input.SetWindowSize(window->LogicalWidth(), window->LogicalHeight(), window->Width(), window->Height());
    // The callback holds this host's address, as does the hook below, so the host must not move
    // while the subscriptions live.
    windowEvents = window->RawEvents().Add([this](const SDL_Event& event) { input.Translate(event); });
    // Counted before the Render phase, so the capture request lands on the frame it is for.
    frameCounter = engine.AddPhaseHook(FramePhase::UI, [this] {
        // Asked for 3, the count goes 2, 1, 0 and the third frame is captured; at 0 it rests until
        // the next request.
        if (framesToCapture > 0 && --framesToCapture == 0) {
            renderer.CaptureNextFrame();
        }
    });
    renderer.Install(engine);
}

void RenderHost::CaptureAfterFrames(int frame) {
    // Zero or less would never count down, so it becomes 1, the next frame.
    framesToCapture = std::max(frame, 1);
}

bool RenderHost::SaveCapture(const std::filesystem::path& file) {
    const auto picture = renderer.TakeCapture();
    if (!picture) {
        Log::Error("render", "no frame was drawn to save as {}", file.string());
        return false;
    }
    if (!picture->SavePng(file)) {
        return false;
    }
    Log::Info("render", "saved a {}x{} screenshot as {}", picture->width, picture->height, file.string());
    return true;
}

} // namespace ruckus

/*
 * Brings up SDL video, a window and its GL ES context, then keeps the drawable size and close flag
 * current from SDL's events. Open runs InitVideo, then Create, and hands back a window only if
 * both succeed. From then on PollEvents feeds size changes to UpdateSize and raises each event for
 * outside listeners, while Present swaps the buffers.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace ruckus {

namespace {

// SDL picks its driver while the subsystem starts, so the hint has to be set before the second
// try. Video that is already running is taken as it is.
bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    Log::Warning("render", "no display ({}); trying the offscreen video driver", SDL_GetError());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    Log::Error("render", "cannot start SDL video: {}", SDL_GetError());
    return false;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    if (!InitVideo()) {
        return nullptr;
    }
    // The constructor is private, so make_unique can't reach it. When Create fails, the destructor
    // runs on a half-built window, which is why it tests both handles.
    std::unique_ptr<Window> opened(new Window());
    if (!opened->Create(config)) {
        return nullptr;
    }
    return opened;
}

bool Window::Create(const WindowConfig& config) {
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, flags);
    if (window == nullptr) {
        Log::Error("render", "cannot open a {}x{} window: {}", config.width, config.height, SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error("render", "cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
        return false;
    }
    // Swapping waits for the display's refresh only when the window is shown.
    SDL_GL_SetSwapInterval(config.hidden ? 0 : 1);
    UpdateSize();
    // Needs the context that SDL_GL_CreateContext has just made current. A null result can't go
    // into a std::string, hence the empty fallback.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName = renderer != nullptr ? renderer : "";
    Log::Info("render", "{}x{} window on the {} driver: {} ({})", width, height, SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), rendererName);
    return true;
}

bool Window::SoftwareRenderer() const {
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "swrast"}, [this](std::string_view name) {
        return rendererName.find(name) != std::string::npos;
    });
}

Window::~Window() {
    // The context goes before its window, and SDL video last.
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

int Window::LogicalWidth() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int Window::LogicalHeight() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Done before the event is raised, so handlers already read the new Width and Height.
            UpdateSize();
        }
        rawEvents.Raise(event);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

} // namespace ruckus

#include "platform/render/PixelBuffer.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>

namespace ruckus {

Pixel PixelBuffer::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool PixelBuffer::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (image == nullptr) {
        Log::Error("render", "cannot make a {}x{} image: {}", width, height, SDL_GetError());
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(Pixel);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(image->pixels) + static_cast<size_t>(height - 1 - y) * image->pitch;
        std::memcpy(row, &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)], rowBytes);
    }
    const bool saved = IMG_SavePNG(image, file.string().c_str()) == 0;
    if (!saved) {
        Log::Error("render", "cannot write the screenshot {}: {}", file.string(), IMG_GetError());
    }
    SDL_FreeSurface(image);
    return saved;
}

} // namespace ruckus

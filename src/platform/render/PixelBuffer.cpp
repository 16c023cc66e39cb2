/*
 * Moves pictures between image files and a tightly packed pixel array through SDL surfaces. The
 * array starts at the bottom row and a surface at the top one, so saving and loading both flip the
 * rows as they copy, and a picture saved and loaded again keeps its orientation.
 */
#include "platform/render/PixelBuffer.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>

namespace ruckus {

Pixel PixelBuffer::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Rows lie end to end without padding: in a picture 4 wide, x 1 and y 2 give index 9.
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
        // With height 4, y 0 lands in surface row 3. Surface rows are stepped by pitch, which can
        // be larger than rowBytes when SDL pads them.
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

std::optional<PixelBuffer> PixelBuffer::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        Log::Error("render", "cannot read the image {}: {}", file.string(), IMG_GetError());
        return std::nullopt;
    }
    // One fixed format of four bytes a pixel lets the rows below be copied straight into Pixel,
    // whatever format the file had.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr) {
        Log::Error("render", "cannot convert the image {}: {}", file.string(), SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer buffer{image->w, image->h, {}};
    buffer.pixels.resize(static_cast<size_t>(image->w) * static_cast<size_t>(image->h));
    const size_t rowBytes = static_cast<size_t>(image->w) * sizeof(Pixel);
    for (int y = 0; y < image->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(image->pixels) + static_cast<size_t>(image->h - 1 - y) * image->pitch;
        std::memcpy(&buffer.pixels[static_cast<size_t>(y) * static_cast<size_t>(image->w)], row, rowBytes);
    }
    // The buffer holds its own copy of the pixels by now, so the surface can go.
    SDL_FreeSurface(image);
    return buffer;
}

} // namespace ruckus

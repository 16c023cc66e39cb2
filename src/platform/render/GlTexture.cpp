/*
 * Converts images to one 8-bit RGBA layout and uploads them as 2D textures. Load() decodes a file
 * and hands the surface to FromSurface(), which returns an owned texture or null. Repeat() changes
 * whichever texture is bound at that moment, so Bind() must come before it.
 */
#include "platform/render/GlTexture.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

namespace ruckus {

std::unique_ptr<GlTexture> GlTexture::FromSurface(SDL_Surface& surface) {
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // upload names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr || rgba->w == 0 || rgba->h == 0) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    std::unique_ptr<GlTexture> made(new GlTexture());
    made->width = rgba->w;
    made->height = rgba->h;
    glGenTextures(1, &made->texture);
    glBindTexture(GL_TEXTURE_2D, made->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may carry padding: a pitch of 24 bytes on a 5-pixel row gives a row length of 6.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // The setting is context-wide, and later uploads would step through their rows wrongly if it
    // stayed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return made;
}

std::unique_ptr<GlTexture> GlTexture::Load(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        Log::Warning("render", "cannot read the image {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(*surface);
    // FromSurface() frees only its converted copy, so the loaded surface is freed here, even when
    // the result is null.
    SDL_FreeSurface(surface);
    return texture;
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &texture);
}

void GlTexture::Bind() const {
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlTexture::Repeat() const {
    if (repeating) {
        return;
    }
    repeating = true;
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level a sample: half the fetches of blending two, which a software renderer feels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

} // namespace ruckus

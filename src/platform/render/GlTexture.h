#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace ruckus {

/// An RGBA texture on the GPU.
class GlTexture {
public:
    /// Uploads the pixels of a surface (any format); null for an empty surface.
    static std::unique_ptr<GlTexture> FromSurface(SDL_Surface& surface);
    /// Loads an image file; null (with a log line) when it cannot be read.
    static std::unique_ptr<GlTexture> Load(const std::filesystem::path& file);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Bind() const;
    /// Makes the bound texture wrap around and shrink through mipmaps, as a texture that tiles
    /// across the world needs; the first call does the work, later ones nothing.
    void Repeat() const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    GlTexture() = default;

    unsigned texture = 0;
    int width = 0;
    int height = 0;
    mutable bool repeating = false;
};

} // namespace ruckus

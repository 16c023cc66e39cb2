/*
 * Looks textures up by the path string and loads them on first request, from a downloaded picture
 * or from the content folder. The cache owns the textures and hands out plain pointers to them.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DownloadedImages.h"

#include <algorithm>

namespace ruckus {

namespace {

// Judges the path's parts alone, without looking at the disk, so "ui/../a.png" is refused too.
bool StaysInside(const std::filesystem::path& relative) {
    return !relative.is_absolute() && !relative.has_root_name() &&
           std::ranges::none_of(relative, [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

const GlTexture* TextureCache::Find(const std::string& path) {
    const auto found = textures.find(path);
    if (found != textures.end()) {
        return found->second.get();
    }
    std::filesystem::path relative(path);
    std::unique_ptr<GlTexture> loaded;
    if (DownloadedImages::IsDownloaded(path)) {
        SDL_Surface* picture = DownloadedImages::Find(path);
        if (picture == nullptr) {
            // Not downloaded yet: asked again next frame, not remembered as missing.
            return nullptr;
        }
        loaded = GlTexture::FromSurface(*picture);
    } else if (!StaysInside(relative)) {
        Log::Warning("render", "image path '{}' leaves the content folder; not loaded", path);
    } else {
        if (!relative.has_extension()) {
            relative += ".png";
        }
        loaded = GlTexture::Load(Engine::Current().Config().contentDir / relative);
    }
    const GlTexture* texture = loaded.get();
    // Null results are stored as well, which keeps a refused path from being warned about again.
    // The key is the path as given, so "ui/a" and "ui/a.png" are two entries.
    textures.emplace(path, std::move(loaded));
    return texture;
}

} // namespace ruckus

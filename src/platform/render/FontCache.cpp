/*
 * Caches label textures and fitted label sizes between frames. Label and FittedSize look up an
 * entry by its inputs, create it on a miss and mark it used; EndFrame drops the entries left
 * unmarked. Pointers returned by Label can therefore dangle after EndFrame, which belongs after
 * the frame's drawing.
 */
#include "platform/render/FontCache.h"

#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <algorithm>

namespace ruckus {

namespace {

uint32_t Pack(Color c) {
    const auto channel = [](float v) {
        return static_cast<uint32_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    };
    // Red takes the top byte, so opaque red packs to 0xFF0000FF.
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

} // namespace

const GlTexture* FontCache::Label(const std::string& text, Color color, bool bold, bool rich, int pixelSize) {
    if (!fonts.Valid() || text.empty()) {
        return nullptr;
    }
    Key key{text, Pack(color), bold, rich, pixelSize};
    auto found = labels.find(key);
    if (found == labels.end()) {
        SDL_Surface* drawn = fonts.Render(RichText::Parse(text, color, bold, rich), pixelSize,
                                          FontSet::OutlineFor(color, pixelSize));
        // A failed render is stored as a null texture, so it is not attempted again while the
        // label stays in use.
        std::unique_ptr<GlTexture> texture = drawn != nullptr ? GlTexture::FromSurface(*drawn) : nullptr;
        SDL_FreeSurface(drawn);
        found = labels.emplace(std::move(key), Entry{std::move(texture)}).first;
    }
    found->second.used = true;
    return found->second.texture.get();
}

int FontCache::FittedSize(const Text& text, Vector2 rect, float scale) {
    const int asked = FontSet::PixelSize(text, scale);
    // The rectangle is rounded up to whole pixels, so widths of 99.2 and 99.8 share one entry.
    FitKey key{text.text,
               Pack(text.color),
               text.Bold(),
               text.richText,
               asked,
               Mathf::CeilToInt(rect.x),
               Mathf::CeilToInt(rect.y)};
    auto found = fits.find(key);
    if (found == fits.end()) {
        found = fits.emplace(std::move(key), FitEntry{fonts.FitLabel(text, rect, scale).pixelSize}).first;
    }
    found->second.used = true;
    return found->second.pixelSize;
}

namespace {

// Drops the entries not used since the last call and marks the rest unused.
template <class Map>
void Sweep(Map& entries) {
    std::erase_if(entries, [](auto& entry) { return !entry.second.used; });
    for (auto& [key, entry] : entries) {
        entry.used = false;
    }
}

} // namespace

void FontCache::EndFrame() {
    Sweep(labels);
    Sweep(fits);
}

} // namespace ruckus

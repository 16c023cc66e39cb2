#pragma once

#include "platform/render/FontSet.h"
#include "platform/render/GlTexture.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace ruckus {

/// Label textures drawn with the interface's fonts (FontSet); a label's texture is made once and
/// kept while the label is drawn each frame.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool Valid() const { return fonts.Valid(); }
    FontSet& Fonts() { return fonts; }
    /// The label as one texture (lines stacked top to bottom); null for empty text.
    const GlTexture* Label(const std::string& text, Color color, bool bold, bool rich, int pixelSize);
    /// The pixel size `text` is drawn at in its rectangle of `rect` pixels (FontSet::FitLabel),
    /// measured once while the label stays the same.
    int FittedSize(const Text& text, Vector2 rect, float scale);
    /// Forgets the labels not asked for since the last call.
    void EndFrame();

private:
    using Key = std::tuple<std::string, uint32_t, bool, bool, int>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        bool used = true;
    };
    /// A label's text, colour, style, asked pixel size and rectangle in whole pixels.
    using FitKey = std::tuple<std::string, uint32_t, bool, bool, int, int, int>;
    struct FitEntry {
        int pixelSize = 0;
        bool used = true;
    };

    // Declared first, so the labels go before the fonts.
    FontSet fonts;
    std::map<Key, Entry> labels;
    std::map<FitKey, FitEntry> fits;
};

} // namespace ruckus

#pragma once

#include "platform/render/GlTexture.h"
#include "platform/render/RichText.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace ruckus {

/// Label text drawn with SDL_ttf into textures. The font is DejaVu Sans (Latin and Cyrillic),
/// regular and bold; a label's texture is made once and kept while the label is drawn each frame.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool Valid() const { return ready; }
    /// The label as one texture (lines stacked top to bottom); null for empty text.
    const GlTexture* Label(const std::string& text, Color color, bool bold, bool rich, int pixelSize);
    /// Forgets the labels not asked for since the last call.
    void EndFrame();

private:
    using Key = std::tuple<std::string, uint32_t, bool, bool, int>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        bool used = true;
    };

    _TTF_Font* Font(bool bold, int pixelSize);
    std::unique_ptr<GlTexture> Compose(const std::vector<TextRun>& runs, int pixelSize);

    bool ready = false;
    std::map<std::pair<bool, int>, _TTF_Font*> fonts;
    std::map<Key, Entry> labels;
};

} // namespace ruckus

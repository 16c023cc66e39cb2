#include "platform/render/FontCache.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace ruckus {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 256;

uint32_t Pack(Color c) {
    const auto channel = [](float v) {
        return static_cast<uint32_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

SDL_Color ToSdl(Color c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace

FontCache::FontCache() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("render", "cannot start SDL_ttf: {}", TTF_GetError());
        return;
    }
    ready = true;
}

FontCache::~FontCache() {
    labels.clear();
    for (const auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ready) {
        TTF_Quit();
    }
}

_TTF_Font* FontCache::Font(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, std::clamp(pixelSize, 1, kMaxPixelSize));
    const auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, key.second);
    if (font == nullptr) {
        Log::Error("render", "cannot open the font {}: {}", bold ? kBoldFont : kRegularFont, TTF_GetError());
    }
    fonts.emplace(key, font);
    return font;
}

const GlTexture* FontCache::Label(const std::string& text, Color color, bool bold, bool rich, int pixelSize) {
    if (!ready || text.empty()) {
        return nullptr;
    }
    Key key{text, Pack(color), bold, rich, pixelSize};
    auto found = labels.find(key);
    if (found == labels.end()) {
        auto texture = Compose(RichText::Parse(text, color, bold, rich), pixelSize);
        found = labels.emplace(std::move(key), Entry{std::move(texture)}).first;
    }
    found->second.used = true;
    return found->second.texture.get();
}

std::unique_ptr<GlTexture> FontCache::Compose(const std::vector<TextRun>& runs, int pixelSize) {
    TTF_Font* regular = Font(false, pixelSize);
    if (regular == nullptr) {
        return nullptr;
    }
    const int lineHeight = TTF_FontLineSkip(regular);
    // Measure first: lines stack downwards, runs go left to right.
    int width = 0;
    int lines = 0;
    int x = 0;
    for (const TextRun& run : runs) {
        if (run.lineStart) {
            ++lines;
            x = 0;
        }
        int w = 0;
        int h = 0;
        if (TTF_Font* font = Font(run.bold, pixelSize); font != nullptr && !run.text.empty()) {
            TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        }
        x += w;
        width = std::max(width, x);
    }
    if (width == 0 || lines == 0) {
        return nullptr;
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, lines * lineHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, 0);
    int line = -1;
    x = 0;
    for (const TextRun& run : runs) {
        if (run.lineStart) {
            ++line;
            x = 0;
        }
        TTF_Font* font = Font(run.bold, pixelSize);
        SDL_Surface* piece = font != nullptr && !run.text.empty()
                                 ? TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.color))
                                 : nullptr;
        if (piece != nullptr) {
            // Runs never overlap, so their pixels (alpha included) are copied, not blended.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, line * lineHeight, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, canvas, &at);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    auto texture = GlTexture::FromSurface(*canvas);
    SDL_FreeSurface(canvas);
    return texture;
}

void FontCache::EndFrame() {
    std::erase_if(labels, [](auto& entry) { return !entry.second.used; });
    for (auto& [key, entry] : labels) {
        entry.used = false;
    }
}

} // namespace ruckus

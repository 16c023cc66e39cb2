/*
 * Opens fonts on demand, measures styled runs, finds the size at which a label fits its rectangle
 * and draws the runs to an SDL surface. Measure and Render both split the runs with Pieces and
 * advance by PieceWidth, so the canvas size and the drawn layout agree; a change to one has to be
 * made in the other. FitRuns repeats Measure at falling sizes, and Font keeps the opened handles
 * in a map that these steps share. Pieces only view the runs' text, so the runs must outlive them.
 */
#include "platform/render/FontSet.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ruckus {

namespace {

constexpr const char* kDisplayRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
constexpr const char* kDisplayBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 256;
// Outlines start at this size; below it they would swallow the letters.
constexpr int kSmallestOutlined = 12;
const Color kOutline{0.08f, 0.07f, 0.18f, 0.85f};

SDL_Color ToSdl(Color c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The code point at text[at] and the bytes it takes; a broken sequence counts as one byte.
std::pair<uint32_t, size_t> NextCodePoint(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The leading one bits of the first byte give the length: 0xD0 is 11010000 in binary, so it
    // starts a two-byte sequence.
    const size_t length = lead < 0x80         ? 1
                          : lead >> 5 == 0x6  ? 2
                          : lead >> 4 == 0xE  ? 3
                          : lead >> 3 == 0x1E ? 4
                                              : 1;
    // Stopping here when the text ends too early keeps the loop below inside the text.
    if (length == 1 || at + length > text.size()) {
        return {lead, 1};
    }
    // The mask keeps the lead byte's payload bits. For the bytes D0 96 it is 0x1F, leaving 0x10;
    // the second byte adds 0x16, giving 0x10 << 6 | 0x16 = 0x416.
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return {code, length};
}

} // namespace

FontSet::FontSet() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("render", "cannot start SDL_ttf: {}", TTF_GetError());
        return;
    }
    ready = true;
}

FontSet::~FontSet() {
    for (const auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ready) {
        TTF_Quit();
    }
}

int FontSet::OutlineFor(Color color, int pixelSize) {
    // Weighted brightness decides what counts as light: pure green (0.59) gets an outline, pure
    // red (0.3) does not.
    const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    if (luma < 0.5f || pixelSize < kSmallestOutlined) {
        return 0;
    }
    // Size 28 gets 2 pixels; size 12 would round down to 0 and is raised to 1.
    return std::max(1, pixelSize / 14);
}

_TTF_Font* FontSet::Font(Face face, bool bold, int pixelSize, int outline) {
    // The size is clamped before it enters the key, so a request for 300 reuses the font opened at
    // 256.
    const auto key = std::make_tuple(face, bold, std::clamp(pixelSize, 1, kMaxPixelSize), outline);
    // A stored null means that an earlier attempt to open the font failed; it is returned without
    // trying the file again.
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    const char* path = face == Face::Display ? (bold ? kDisplayBold : kDisplayRegular)
                                             : (bold ? kFallbackBold : kFallbackRegular);
    TTF_Font* font = TTF_OpenFont(path, std::get<2>(key));
    if (font == nullptr && face == Face::Display) {
        Log::Warning("render", "cannot open the display font {} ({}); labels use DejaVu Sans", path,
                     TTF_GetError());
        font = Font(Face::Fallback, bold, pixelSize, outline);
        fonts.emplace(key, font);
        return font;
    }
    if (font == nullptr) {
        Log::Error("render", "cannot open the font {}: {}", path, TTF_GetError());
    } else if (outline > 0) {
        // The outline is a setting of the font handle itself, so each outline width needs its own
        // handle and is part of the key.
        TTF_SetFontOutline(font, outline);
    }
    fonts.emplace(key, font);
    return font;
}

std::vector<FontSet::Piece> FontSet::Pieces(const std::vector<TextRun>& runs, int pixelSize, int outline) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        // If the display face cannot be opened, Font returns the fallback in its place; both
        // handles are then the same and the run is not split.
        TTF_Font* display = Font(Face::Display, run.bold, pixelSize, 0);
        TTF_Font* fallback = Font(Face::Fallback, run.bold, pixelSize, 0);
        if (display == nullptr || fallback == nullptr) {
            continue;
        }
        const std::string_view text = run.text;
        bool lineStart = run.lineStart;
        const auto push = [&](size_t from, size_t to, Face face) {
            pieces.push_back({text.substr(from, to - from), Font(face, run.bold, pixelSize, 0),
                              outline > 0 ? Font(face, run.bold, pixelSize, outline) : nullptr, run.color,
                              lineStart});
            // Only the first piece of a run can open a line; the later ones continue it.
            lineStart = false;
        };
        size_t start = 0;
        Face current = Face::Display;
        for (size_t at = 0; at < text.size();) {
            const auto [code, bytes] = NextCodePoint(text, at);
            // A character that both faces lack stays with the display face, since switching would
            // gain nothing.
            const bool displayHasIt =
                TTF_GlyphIsProvided32(display, code) != 0 || TTF_GlyphIsProvided32(fallback, code) == 0;
            const Face face = displayHasIt ? Face::Display : Face::Fallback;
            // Nothing is pushed when the first character already needs the other face. If the
            // display face lacks the arrow in "Go →!", the pieces are "Go ", "→" and "!".
            if (face != current && at > start) {
                push(start, at, current);
                start = at;
            }
            current = face;
            at += bytes;
        }
        // An empty run still starts its line.
        if (text.size() > start || lineStart) {
            push(start, text.size(), current);
        }
    }
    return pieces;
}

int FontSet::PieceWidth(const Piece& piece) const {
    int width = 0;
    int height = 0;
    if (piece.font != nullptr && !piece.text.empty()) {
        // SDL_ttf needs a terminated string, while the piece is a view that may end in the middle
        // of its run, hence the copy.
        TTF_SizeUTF8(piece.font, std::string(piece.text).c_str(), &width, &height);
    }
    return width;
}

FontSet::Extent FontSet::Measure(const std::vector<TextRun>& runs, int pixelSize, int outline) {
    TTF_Font* display = ready ? Font(Face::Display, false, pixelSize, 0) : nullptr;
    if (display == nullptr) {
        return {};
    }
    int width = 0;
    int lines = 0;
    int x = 0;
    for (const Piece& piece : Pieces(runs, pixelSize, outline)) {
        if (piece.lineStart) {
            ++lines;
            x = 0;
        }
        x += PieceWidth(piece);
        width = std::max(width, x);
    }
    // Text made only of empty lines has no width and gives a zero extent, which Render takes as
    // nothing to draw.
    if (width == 0 || lines == 0) {
        return {};
    }
    // The last line takes the full font height, the others one line skip each: 3 lines with skip
    // 20, height 24 and outline 2 need 2 * 20 + 24 + 4 = 68 pixels.
    return {width + 2 * outline,
            (lines - 1) * TTF_FontLineSkip(display) + TTF_FontHeight(display) + 2 * outline};
}

int FontSet::PixelSize(const Text& text, float scale) {
    return std::max(1, Mathf::RoundToInt(static_cast<float>(text.fontSize) * scale));
}

FontSet::Fit FontSet::FitLabel(const Text& text, Vector2 rect, float scale) {
    return FitRuns(RichText::Parse(text.text, text.color, text.Bold(), text.richText), text.color,
                   PixelSize(text, scale), rect);
}

FontSet::Fit FontSet::FitRuns(const std::vector<TextRun>& runs, Color color, int pixelSize, Vector2 rect) {
    if (rect.x < 1.0f || rect.y < 1.0f) {
        // A label without a rectangle of its own is placed by its alignment alone.
        return {pixelSize, false};
    }
    // Rounded up so the size does not drop below the permitted share: 30 allows 22.5, so the limit
    // is 23.
    const int smallest =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixelSize) * kSmallestFit)));
    const auto extentAt = [&](int size) { return Measure(runs, size, OutlineFor(color, size)); };
    const auto fits = [&](Extent extent) {
        return static_cast<float>(extent.width) <= std::ceil(rect.x) &&
               static_cast<float>(extent.height) <= std::ceil(rect.y);
    };
    const Extent full = extentAt(pixelSize);
    if (fits(full)) {
        return {pixelSize, true};
    }
    // Text scales almost linearly with its size: start from the proportional guess and step down
    // from there, so that only a few sizes of the font are ever opened.
    const float share = std::min(rect.x / static_cast<float>(std::max(full.width, 1)),
                                 rect.y / static_cast<float>(std::max(full.height, 1)));
    // A label 200 pixels wide at size 40, in a rectangle 170 wide with height to spare, has a
    // share of 0.85 and starts at 34.
    const int guess = static_cast<int>(static_cast<float>(pixelSize) * share);
    // The full size has already failed, so the search starts at most one below it. The inner max
    // keeps the clamp's bounds in order for tiny text: at size 3 the smallest is also 3, while
    // pixelSize - 1 is 2.
    for (int size = std::clamp(guess, smallest, std::max(smallest, pixelSize - 1));; --size) {
        if (fits(extentAt(size))) {
            return {size, true};
        }
        if (size <= smallest) {
            return {smallest, false};
        }
    }
}

SDL_Surface* FontSet::Render(const std::vector<TextRun>& runs, int pixelSize, int outline) {
    const Extent extent = Measure(runs, pixelSize, outline);
    if (extent.width == 0) {
        return nullptr;
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, extent.width, extent.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, 0);
    // Not null here, because Measure gives a width only when this same font is open.
    TTF_Font* display = Font(Face::Display, false, pixelSize, 0);
    const int lineSkip = TTF_FontLineSkip(display);
    const std::vector<Piece> pieces = Pieces(runs, pixelSize, outline);
    // The outlines go down first, copied, and the letters are blended over them, so one
    // piece's outline never covers its neighbour's letters.
    for (const bool outlinePass : {true, false}) {
        if (outlinePass && outline == 0) {
            continue;
        }
        int line = -1;
        int x = 0;
        for (const Piece& piece : pieces) {
            if (piece.lineStart) {
                ++line;
                x = 0;
            }
            TTF_Font* font = outlinePass ? piece.outlined : piece.font;
            // The outline fades with its text: at half alpha it is drawn at 0.85 * 0.5 = 0.425.
            const Color color = outlinePass
                                    ? Color{kOutline.r, kOutline.g, kOutline.b, kOutline.a * piece.color.a}
                                    : piece.color;
            SDL_Surface* drawn =
                font != nullptr && !piece.text.empty()
                    ? TTF_RenderUTF8_Blended(font, std::string(piece.text).c_str(), ToSdl(color))
                    : nullptr;
            if (drawn != nullptr) {
                // Blending onto the transparent black canvas would darken soft edges, so whichever
                // layer comes first is copied with its alpha intact.
                SDL_SetSurfaceBlendMode(drawn, outlinePass || outline == 0 ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
                // Faces differ in ascent: the baselines line up with the display face's.
                const int drop = TTF_FontAscent(display) - TTF_FontAscent(piece.font);
                // An outlined glyph extends past the plain one by the outline width on each side,
                // so the letters move in by that much to sit centred on it.
                const int inset = outlinePass ? 0 : outline;
                SDL_Rect at{x + inset, line * lineSkip + drop + inset, drawn->w, drawn->h};
                SDL_BlitSurface(drawn, nullptr, canvas, &at);
                SDL_FreeSurface(drawn);
            }
            // Both passes advance by the plain font's width, even when nothing was drawn, which
            // keeps the letters aligned with their outlines.
            x += PieceWidth(piece);
        }
    }
    return canvas;
}

} // namespace ruckus

#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/RichText.h"

#include <map>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace ruckus {

class Text;

/// The interface's type: a rounded display face with Latin and Cyrillic letters (Comfortaa), and
/// DejaVu Sans for the symbols the display face lacks (arrows, crosses) and in its place when it
/// is not installed; regular and bold at any pixel size. Light text gets a dark outline so it
/// reads over a bright sky as well as over a dark panel.
///
/// A label that is wider or taller than its rectangle is drawn smaller, down to `kSmallestFit`
/// of its size; `Fit` tells the size and whether even that fits, for the renderer and for tests.
class FontSet {
public:
    /// How far a label may shrink to fit its rectangle, as a fraction of its own size.
    static constexpr float kSmallestFit = 0.75f;

    struct Extent {
        int width = 0;
        int height = 0;
    };
    struct Fit {
        int pixelSize = 0;
        bool fits = true;
    };

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Valid() const { return ready; }
    /// The outline width in pixels that text of this colour gets at this size (0: none).
    static int OutlineFor(Color color, int pixelSize);
    /// The pixels the runs cover when drawn: lines stacked downwards, outline included.
    Extent Measure(const std::vector<TextRun>& runs, int pixelSize, int outline);
    /// The pixel size a label asks for on a canvas of `scale` pixels per unit.
    static int PixelSize(const Text& text, float scale);
    /// The pixel size a label is drawn at inside `rect` (its rectangle on the screen, in pixels)
    /// when the canvas has `scale` pixels per unit.
    Fit FitLabel(const Text& text, Vector2 rect, float scale);
    /// The same for runs of text of the label colour `color` that ask for `pixelSize`.
    Fit FitRuns(const std::vector<TextRun>& runs, Color color, int pixelSize, Vector2 rect);
    /// The runs drawn into a new ABGR surface that the caller frees; null when there is nothing
    /// to draw.
    SDL_Surface* Render(const std::vector<TextRun>& runs, int pixelSize, int outline);

private:
    /// One stretch of a run drawn by one face.
    struct Piece {
        std::string_view text;
        _TTF_Font* font = nullptr;
        _TTF_Font* outlined = nullptr;
        Color color;
        bool lineStart = false;
    };
    enum class Face { Display, Fallback };

    _TTF_Font* Font(Face face, bool bold, int pixelSize, int outline);
    /// Splits the runs where the display face lacks a glyph; the pieces view the runs' text.
    std::vector<Piece> Pieces(const std::vector<TextRun>& runs, int pixelSize, int outline);
    int PieceWidth(const Piece& piece) const;

    bool ready = false;
    std::map<std::tuple<Face, bool, int, int>, _TTF_Font*> fonts;
};

} // namespace ruckus

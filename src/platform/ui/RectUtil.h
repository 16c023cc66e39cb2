#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace ruckus {

class Canvas;
class RectTransform;

/// Conversions between screen pixels (bottom-left origin, y up) and the rectangles of a canvas
/// tree, laid out the way the UI is drawn: the root canvas fills the screen and scales its units
/// by its scale factor.
class RectUtil {
public:
    /// The canvas that lays out rect (the outermost canvas above it, or on it); none outside a canvas.
    static Canvas* RootCanvas(const RectTransform& rect);
    /// The rectangle in screen pixels; none when rect lies in no canvas.
    static std::optional<Rect> ScreenRect(const RectTransform& rect);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    /// The screen point in rect's own frame (its pivot at the origin, canvas units); none outside
    /// a canvas.
    static std::optional<Vector2> ScreenToLocalPoint(const RectTransform& rect, Vector2 screen);
    /// Where rect's pivot sits on the screen; the screen centre when rect lies in no canvas.
    static Vector2 ScreenPosition(const RectTransform& rect);
    /// Moves rect (through its anchored position) so that its pivot sits under the screen point.
    static void PlaceAtScreenPoint(RectTransform& rect, Vector2 screen);

private:
    struct Frame {
        Vector2 pivot;
        float scale = 1.0f;
    };
    /// Screen position of rect's pivot and the canvas scale.
    static std::optional<Frame> FrameOf(const RectTransform& rect);
};

} // namespace ruckus

#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace ruckus {

class Image;

/// How a plain-colour image is dressed when drawn.
struct ImageLook {
    /// Canvas units, as Image's own fields.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black;
    /// How far below itself the image casts a soft dark copy, in canvas units (0: none).
    float shadowDrop = 0.0f;
    /// How much lighter the image's top is than its bottom, 0..1.
    float gloss = 0.0f;
};

/// The interface's one cartoon skin, in code so that every widget gets it, those added later
/// included: controls (buttons, toggles, press areas, fields) are rounded, outlined in a darker
/// shade of their colour, glossy on top and cast a shadow; other panels are rounded, except
/// banners from edge to edge of the screen; thin strips and dots become pills; screen-filling
/// overlays, sprites and invisible touch areas stay as they are. Corners and outlines that content sets on an
/// image win over the skin's.
class UiSkin {
public:
    /// The look of `image`, whose rectangle is `rect` on a canvas of `canvasSize` (canvas units).
    static ImageLook LookOf(const Image& image, Rect rect, Vector2 canvasSize);
    /// Whether the image's object is something a player presses.
    static bool IsControl(const Image& image);
};

} // namespace ruckus

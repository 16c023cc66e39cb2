#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/FontCache.h"
#include "platform/render/GlProgramVariants.h"
#include "platform/render/TextureCache.h"

#include <map>
#include <optional>
#include <vector>

namespace ruckus {

class Canvas;
class GameObject;
class Image;
class Text;

/// Draws the current engine's screen-space canvases over the 3-D scene, lowest sorting order
/// first; inside a canvas, parents under children, siblings in order.
class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    void Draw(int width, int height);

private:
    /// Where an object's pivot is on the screen, pixels per canvas unit, and the object's
    /// rectangle about its pivot in canvas units (what its children are laid out in).
    struct Frame {
        Vector2 pivot;
        float scale = 1.0f;
        Rect rect;
    };

    /// What a program was last given, so a draw sets only the values that change.
    struct Given {
        std::optional<Rect> rect;
        std::optional<Color> color;
        std::optional<float> cornerRadius;
        std::optional<float> outlineWidth;
        std::optional<Color> outlineColor;
        std::optional<float> gloss;
        std::optional<int> fillMethod;
        std::optional<float> fillAmount;
    };

    void DrawCanvas(Canvas& canvas);
    void DrawTree(const GameObject& object, Frame parent);
    /// canvasRect: the image's rectangle in canvas units, around its pivot; screenRect: in pixels.
    void DrawImage(const Image& image, Rect canvasRect, Rect screenRect, float scale);
    void DrawText(const Text& text, Rect screenRect, float scale);
    /// Switches to the variant with these features (the Feature bits) and returns it.
    const GlProgram& Use(unsigned features);
    void DrawQuad(const GlProgram& with, Rect screenRect, Color color, const GlTexture* texture);
    /// Sets a uniform of the program in use unless it already holds the value.
    template <class T, class Set>
    void Give(std::optional<T> Given::*slot, const T& value, Set&& set);

    /// Images and labels in each look: rounded, outlined, glossy, partly filled, textured.
    GlProgramVariants programs;
    const GlProgram* current = nullptr;
    /// The variants given this frame's screen size.
    std::vector<const GlProgram*> readyThisFrame;
    std::map<const GlProgram*, Given> given;
    Given* givenNow = nullptr;
    const GlTexture* boundTexture = nullptr;
    TextureCache& textures;
    FontCache fonts;
    unsigned emptyArray = 0;
    Vector2 screen;
    /// The size of the canvas being drawn, in its units.
    Vector2 canvasSize;
};

} // namespace ruckus

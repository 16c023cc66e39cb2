#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace ruckus {

/// The root of a screen-space UI tree. Its units scale with the screen: a canvas laid out for
/// `referenceResolution` keeps its proportions on any screen, leaning on the screen's width
/// (`matchWidthOrHeight` 0) or height (1).
class Canvas : public ComponentBase<Canvas> {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 = match the width, 1 = match the height, in between = a blend (in log space).
    float matchWidthOrHeight = 0.0f;
    /// Canvases with a higher order draw (and take touches) on top.
    int sortingOrder = 0;
    /// The screen in pixels; the window sets it, until then it is the reference resolution.
    Vector2 screenSize{1280.0f, 720.0f};

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas's own size in canvas units.
    Vector2 Size() const;

    /// The enabled canvases of active objects that sit inside no other canvas, by sortingOrder and,
    /// within one order, as the scene lists them: the order they draw and take touches in. The
    /// canvases keep their own list, so this never walks the scene.
    static std::vector<Canvas*> RootsInDrawOrder();

    /// Connects the engine's pointer routing (EventSystem), so a canvas takes touches.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate();
};

} // namespace ruckus

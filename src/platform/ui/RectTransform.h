#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace ruckus {

/// The layout of a UI object inside its parent's rectangle: its corners hang on anchors (fractions
/// of the parent's size, 0..1), `sizeDelta` adds to the anchored size, `anchoredPosition` moves
/// the pivot away from the anchors, and `pivot` is the point (fraction of its own size) the
/// object is placed and turned by. Units are the canvas's.
class RectTransform : public ComponentBase<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle in this object's own frame (the pivot at the origin). A canvas object's
    /// rectangle is the whole canvas; an object without a rectangle above has a zero parent size.
    Rect GetRect() const;
    /// Where the pivot sits in the parent's rectangle frame.
    Vector2 PivotInParent() const;
    /// GetRect and PivotInParent for a parent whose rectangle is known, as a walk down the tree
    /// has it (the canvas itself excepted).
    Rect RectIn(Rect parent) const;
    Vector2 PivotIn(Rect parent) const;

private:
    Rect ParentRect() const;
};

} // namespace ruckus

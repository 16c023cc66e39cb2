/*
 * Computes a rectangle's size and pivot position from its anchors and its parent's rectangle.
 * Nothing is cached: GetRect climbs through ParentRect until it meets a canvas or an object
 * without a RectTransform above it. Rectangles are relative to their own pivot, which lies at the
 * origin.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/ComponentType.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace ruckus {

namespace {

const ComponentType<RectTransform> type{
    "RectTransform",
    {Field("anchorMin", &RectTransform::anchorMin), Field("anchorMax", &RectTransform::anchorMax),
     Field("pivot", &RectTransform::pivot), Field("anchoredPosition", &RectTransform::anchoredPosition),
     Field("sizeDelta", &RectTransform::sizeDelta)}};

} // namespace

Rect RectTransform::GetRect() const {
    // A canvas on the same object sets the size, so anchors and sizeDelta are ignored here.
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        const Vector2 size = canvas->Size();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(Rect parent) const {
    // With anchors 0 and 1, a sizeDelta of -20 and a parent 200 wide, the width is 180; a pivot of
    // 0.5 then puts the left edge at -90.
    const Vector2 size{sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.width,
                       sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.height};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
    return PivotIn(ParentRect());
}

Vector2 RectTransform::PivotIn(Rect parent) const {
    // anchoredPosition is measured from the point between the anchors that the pivot picks.
    const Vector2 anchor{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
                         Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    return {parent.x + anchor.x * parent.width + anchoredPosition.x,
            parent.y + anchor.y * parent.height + anchoredPosition.y};
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    const RectTransform* above =
        parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return above != nullptr ? above->GetRect() : Rect();
}

} // namespace ruckus

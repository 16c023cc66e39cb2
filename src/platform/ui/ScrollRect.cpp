/*
 * Keeps a scroll position as one fraction per axis, with the setter and OnValidate sharing the
 * same NaN check and clamp.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/content/ComponentType.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace ruckus {

namespace {

float Fraction(float value, float fallback) {
    return std::isnan(value) ? fallback : Mathf::Clamp01(value);
}

} // namespace

const ComponentType<ScrollRect> ScrollRect::contentType{
    "ScrollRect",
    {Field("content", &ScrollRect::content), Field("viewport", &ScrollRect::viewport),
     Field("horizontal", &ScrollRect::horizontal), Field("vertical", &ScrollRect::vertical),
     Field("normalizedPosition", &ScrollRect::normalizedPosition)}};

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // A locked axis is skipped, and NaN on a free axis falls back to its current position.
    if (horizontal) {
        normalizedPosition.x = Fraction(position.x, normalizedPosition.x);
    }
    if (vertical) {
        normalizedPosition.y = Fraction(position.y, normalizedPosition.y);
    }
}

void ScrollRect::OnValidate() {
    // Here NaN falls back to the starting position, left and top, and locked axes are checked too.
    normalizedPosition = {Fraction(normalizedPosition.x, 0.0f), Fraction(normalizedPosition.y, 1.0f)};
}

} // namespace ruckus

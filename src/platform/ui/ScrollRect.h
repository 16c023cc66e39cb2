#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace ruckus {

template <class T>
class ComponentType;
class RectTransform;

/// A scroll view: `content` (the container that rows are added to) moves inside `viewport`
/// along the allowed axes. The scroll position is a fraction per axis, 0..1 (0 = left / bottom).
class ScrollRect : public ComponentBase<ScrollRect> {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    Vector2 NormalizedPosition() const { return normalizedPosition; }
    /// Kept within 0..1 on each axis; an axis that does not scroll keeps its position.
    void SetNormalizedPosition(Vector2 position);

    void OnValidate();

private:
    Vector2 normalizedPosition{0.0f, 1.0f};

    static const ComponentType<ScrollRect> contentType;
};

} // namespace ruckus

#include "platform/ui/Canvas.h"

#include "platform/content/ComponentType.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<Canvas> type{"Canvas",
                                 {Field("referenceResolution", &Canvas::referenceResolution),
                                  Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight),
                                  Field("sortingOrder", &Canvas::sortingOrder)}};

bool Positive(Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f;
}

} // namespace

float Canvas::ScaleFactor() const {
    if (!Positive(referenceResolution) || !Positive(screenSize)) {
        return 1.0f;
    }
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(widthScale, heightScale, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {screenSize.x / scale, screenSize.y / scale};
}

void Canvas::Awake() {
    EventSystem::Current();
}

void Canvas::OnValidate() {
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
    screenSize = referenceResolution;
}

} // namespace ruckus

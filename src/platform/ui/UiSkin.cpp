#include "platform/ui/UiSkin.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace ruckus {

namespace {

// Below this side a rectangle is a strip or a dot, and is drawn as a pill.
constexpr float kThinSide = 16.0f;
// What part of the shorter side the corners of controls and panels take, up to a cap.
constexpr float kControlRounding = 0.3f;
constexpr float kControlRadiusCap = 26.0f;
constexpr float kPanelRounding = 0.22f;
constexpr float kPanelRadiusCap = 18.0f;
constexpr float kControlOutline = 3.0f;
constexpr float kControlShadow = 4.0f;
constexpr float kControlGloss = 0.25f;
// A panel that covers nearly the whole canvas is an overlay, one as wide or as tall a banner:
// their corners sit on the screen's edges, where rounding would show the scene behind.
constexpr float kEdgeToEdge = 0.95f;

Color Darker(Color c) {
    return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, std::min(1.0f, c.a + 0.1f)};
}

} // namespace

bool UiSkin::IsControl(const Image& image) {
    const GameObject& object = image.GetGameObject();
    return object.GetComponent<Selectable>() != nullptr || object.GetComponent<PointerEvents>() != nullptr;
}

ImageLook UiSkin::LookOf(const Image& image, Rect rect, Vector2 canvasSize) {
    ImageLook look{image.cornerRadius, image.outlineWidth, image.outlineColor};
    const bool wide = rect.width >= kEdgeToEdge * canvasSize.x;
    const bool tall = rect.height >= kEdgeToEdge * canvasSize.y;
    if (!image.sprite.empty() || image.color.a <= 0.0f || (wide && tall)) {
        return look;
    }
    const float side = std::min(rect.width, rect.height);
    const bool control = IsControl(image);
    const bool banner = (wide || tall) && !control;
    if (look.cornerRadius <= 0.0f && !banner) {
        const float rounding = control ? std::min(side * kControlRounding, kControlRadiusCap)
                                       : std::min(side * kPanelRounding, kPanelRadiusCap);
        look.cornerRadius = side < kThinSide ? side * 0.5f : rounding;
    }
    if (control) {
        look.shadowDrop = kControlShadow;
        look.gloss = kControlGloss;
        if (look.outlineWidth <= 0.0f && side >= kThinSide) {
            look.outlineWidth = kControlOutline;
            look.outlineColor = Darker(image.color);
        }
    }
    return look;
}

} // namespace ruckus

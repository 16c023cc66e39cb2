/*
 * Finds where a UI rectangle lands on the screen by climbing to its outermost canvas, then adding
 * up pivot offsets on the way back down, scaled to pixels. The resulting frame, a pivot in pixels
 * plus a scale, serves conversions both ways: local units times scale give pixels, and pixels
 * divided by scale give local units. The frame is worked out afresh on each call, so nothing here
 * needs refreshing after a layout change.
 */
#include "platform/ui/RectUtil.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace ruckus {

namespace {

const RectTransform* RectOf(const Transform* transform) {
    return transform != nullptr ? transform->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

} // namespace

Canvas* RectUtil::RootCanvas(const RectTransform& rect) {
    Canvas* root = nullptr;
    for (const Transform* t = &rect.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            // No early exit: a canvas found higher up replaces the one below it, so the outermost
            // wins.
            root = canvas;
        }
    }
    return root;
}

std::optional<RectUtil::Frame> RectUtil::FrameOf(const RectTransform& rect) {
    const Canvas* canvas = RootCanvas(rect);
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const Vector2 screen = canvas->screenSize;
    std::vector<const RectTransform*> chain;
    // The walk is sure to reach the canvas object, because RootCanvas found it on this same path.
    for (const Transform* t = &rect.GetTransform(); &t->GetGameObject() != &canvas->GetGameObject();
         t = t->Parent()) {
        if (const RectTransform* link = RectOf(t)) {
            chain.push_back(link);
        }
    }
    const RectTransform* canvasRect = canvas->GetComponent<RectTransform>();
    Frame frame{canvasRect != nullptr
                    ? Vector2{canvasRect->pivot.x * screen.x, canvasRect->pivot.y * screen.y}
                    : Vector2{},
                canvas->ScaleFactor()};
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        // A nested canvas adds no offset, as its rectangle is the whole canvas.
        if ((*link)->GetComponent<Canvas>() != nullptr) {
            continue;
        }
        const Vector2 local = (*link)->PivotInParent();
        frame.pivot = frame.pivot + local * frame.scale;
    }
    return frame;
}

std::optional<Rect> RectUtil::ScreenRect(const RectTransform& rect) {
    const auto frame = FrameOf(rect);
    if (!frame) {
        return std::nullopt;
    }
    const Rect local = rect.GetRect();
    // With the pivot at x 400, scale 2, a local x of -50 and a width of 100, the result starts at
    // 300 and is 200 wide.
    return Rect{frame->pivot.x + local.x * frame->scale, frame->pivot.y + local.y * frame->scale,
                local.width * frame->scale, local.height * frame->scale};
}

bool RectUtil::ContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    const auto area = ScreenRect(rect);
    return area && area->Contains(screen);
}

std::optional<Vector2> RectUtil::ScreenToLocalPoint(const RectTransform& rect, Vector2 screen) {
    const auto frame = FrameOf(rect);
    if (!frame || frame->scale <= 0.0f) {
        return std::nullopt;
    }
    return (screen - frame->pivot) / frame->scale;
}

Vector2 RectUtil::ScreenPosition(const RectTransform& rect) {
    if (const auto frame = FrameOf(rect)) {
        return frame->pivot;
    }
    return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
}

void RectUtil::PlaceAtScreenPoint(RectTransform& rect, Vector2 screen) {
    const auto frame = FrameOf(rect);
    if (!frame || frame->scale <= 0.0f) {
        return;
    }
    // The pixel distance becomes canvas units: 30 pixels at scale 2 shift the anchored position by
    // 15.
    rect.anchoredPosition = rect.anchoredPosition + (screen - frame->pivot) / frame->scale;
}

} // namespace ruckus

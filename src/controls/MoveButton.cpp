/*
 * Jump takes the sizes of the button's own rectangle and its parent's, draws one offset per axis
 * and writes both as the anchored position. Without both rectangles it changes nothing.
 */
#include "controls/MoveButton.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<MoveButton> type{"MoveButton", {}, {Method("Jump", &MoveButton::Jump)}};

/// A uniform offset that keeps an extent of own inside parent, both centred; 0 when it cannot fit.
float FreeOffset(float own, float parent) {
    // A width of 100 in a parent of 300 leaves a slack of 100, so the offset lies between -100 and
    // 100.
    const float slack = std::max(0.0f, (parent - own) / 2.0f);
    return Random::Range(-slack, slack);
}

} // namespace

void MoveButton::Jump() {
    RectTransform* rect = GetComponent<RectTransform>();
    const Transform* parent = GetTransform().Parent();
    const RectTransform* parentRect =
        parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr) {
        return;
    }
    const Rect own = rect->GetRect();
    const Rect area = parentRect->GetRect();
    rect->anchoredPosition = {FreeOffset(own.width, area.width), FreeOffset(own.height, area.height)};
}

} // namespace ruckus

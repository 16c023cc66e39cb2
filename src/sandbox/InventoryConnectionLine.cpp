/*
 * Keeps a two-point line between StartPosition and endPos while it is shown, and disables the
 * renderer while it is not.
 */
#include "sandbox/InventoryConnectionLine.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace ruckus {

namespace {

const ComponentType<InventoryConnectionLine> type{
    "InventoryConnectionLine",
    {Field("line", &InventoryConnectionLine::line), Field("startPos", &InventoryConnectionLine::startPos)}};

} // namespace

// The renderer must be found before Show, which would otherwise have nothing to disable and leave
// the line drawn.
void InventoryConnectionLine::Awake() {
    if (!line) {
        line = Ref<LineRenderer>(GetComponent<LineRenderer>());
    }
    Show(false);
}

Vector3 InventoryConnectionLine::StartPosition() const {
    return startPos ? startPos->Position() : GetTransform().Position();
}

void InventoryConnectionLine::Show(bool show) {
    shown = show;
    if (LineRenderer* renderer = line.Get()) {
        renderer->SetEnabled(show);
    }
}

// Both ends can move, so they are written again each frame, after the Update calls, and the line
// does not trail behind what moved in them.
void InventoryConnectionLine::LateUpdate() {
    LineRenderer* renderer = line.Get();
    if (!shown || renderer == nullptr) {
        return;
    }
    renderer->SetPositionCount(2);
    renderer->SetPosition(0, StartPosition());
    renderer->SetPosition(1, endPos);
}

} // namespace ruckus

/*
 * Hides the referenced panel once, delay seconds after Start; without a panel nothing is
 * scheduled, and the callback tests the reference again because the panel may be gone by then.
 */
#include "hud/PanelHider.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const ComponentType<PanelHider> type{
    "PanelHider", {Field("panel", &PanelHider::panel), Field("delay", &PanelHider::delay)}};

} // namespace

void PanelHider::Start() {
    if (!panel) {
        return;
    }
    Invoke(
        "hide",
        [this] {
            if (panel) {
                panel->SetActive(false);
            }
        },
        delay);
}

} // namespace ruckus

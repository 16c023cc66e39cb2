#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// Hides a panel a few seconds after the scene starts (hints, greetings).
class PanelHider : public ComponentBase<PanelHider> {
public:
    Ref<GameObject> panel;
    /// Seconds of game time.
    float delay = 3.0f;

    void Start() override;
};

} // namespace ruckus

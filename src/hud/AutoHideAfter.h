#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Hides its object half a second after each time it is shown (short notices).
class AutoHideAfter : public ComponentBase<AutoHideAfter> {
public:
    static constexpr float kShownSeconds = 0.5f;

    void OnEnable() override;
};

} // namespace ruckus

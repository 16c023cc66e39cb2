#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Its object is active on start exactly when the device is not weak.
class DisableOnWeak : public ComponentBase<DisableOnWeak> {
public:
    void Start() override;
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Turns its object every frame to look the way the main camera looks, with the camera's up.
class LookAtCamera : public ComponentBase<LookAtCamera> {
public:
    void Update() override;
};

} // namespace ruckus

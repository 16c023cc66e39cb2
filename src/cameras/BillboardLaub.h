#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// A flat picture in the world that turns to face the main camera while staying upright, and is
/// drawn only while it is in front of the camera.
class BillboardLaub : public ComponentBase<BillboardLaub> {
public:
    void Update() override;
};

} // namespace ruckus

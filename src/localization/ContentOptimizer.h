#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Thins a map out for the device, once, on start: on a weak device its object goes when
/// DestroyIfWeakDevice is set, and everything below it loses its blob shadows; on any other
/// device its object goes when DestroyIfStrongDevice is set.
class ContentOptimizer : public ComponentBase<ContentOptimizer> {
public:
    bool DestroyIfWeakDevice = false;
    bool DestroyIfStrongDevice = false;

    void Start() override;
};

} // namespace ruckus

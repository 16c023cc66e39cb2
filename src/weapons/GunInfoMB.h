#pragma once

#include "platform/core/ComponentBase.h"
#include "weapons/GunInfo.h"

namespace ruckus {

/// Holds one weapon's catalogue record, so the catalogue can list them as templates.
class GunInfoMB : public ComponentBase<GunInfoMB> {
public:
    GunInfo gunInfo;
};

} // namespace ruckus

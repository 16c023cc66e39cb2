#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// The kill floor under a sandbox map: what falls out of the map is gone. A vehicle owned here
/// crashes (10000 damage from view 0), a placed object owned here is destroyed for everyone;
/// characters are left to the fall itself.
class FloorTrigger : public ComponentBase<FloorTrigger> {
public:
    static constexpr float VehicleDamage = 10000.0f;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace ruckus

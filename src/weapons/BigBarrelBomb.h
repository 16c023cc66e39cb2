#pragma once

#include "weapons/ArmGrenade.h"

namespace ruckus {

/// A barrel of explosives: upright once placed, it goes off 3.23 s later. Besides its radius
/// damage, the master client destroys the placed sandbox objects in its radius.
class BigBarrelBomb : public ComponentBase<BigBarrelBomb, ArmGrenade> {
public:
    static constexpr float Fuse = 3.23f;
    static constexpr float ThrowSpeed = 15.0f;

    void Start() override;
    /// Only sets the velocity, forward x 15.
    void Throw(float strength, float torque) override;
    void Explode() override;

private:
    /// Master client only.
    void DestroyPlacedObjects() const;
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "weapons/BaseGrenade.h"

namespace ruckus {

/// A bottle a bot throws: it tumbles forward, hurts what it hits, and bursts 4.15 s after it
/// starts whether or not it hit anything.
class BotteBullet : public ComponentBase<BotteBullet, BaseGrenade> {
public:
    static constexpr float FuseSeconds = 4.15f;
    static constexpr float ThrowSpeed = 10.0f;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    /// Velocity forward x 10 and a tumbling torque impulse (189, 43, 218).
    void Throw(float strength, float torque) override;
    void Explode() override;

private:
    Routine Fuse();

    bool exploded = false;
};

} // namespace ruckus

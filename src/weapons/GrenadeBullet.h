#pragma once

#include "weapons/Missile.h"

namespace ruckus {

struct Collision;

/// The launcher shell: launched by physics in its first frame out of the pool (after the weapon has
/// turned it by its spread), it ages like a projectile but does not fly by itself, ignores
/// triggers, and explodes like a missile on its first collision.
class GrenadeBullet : public ComponentBase<GrenadeBullet, Missile> {
public:
    /// Degrees the shell tilts up at launch.
    static constexpr float LaunchTilt = 6.15f;

    bool explodeOnContact = false;

    void OnSpawn() override;
    void Update() override;
    void UpdatePosition() override {}
    void OnTriggerEnter(Collider&) override {}
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Launch();

    /// Every shot out of the pool is launched, not only the copy's first.
    bool launchPending = false;
};

} // namespace ruckus

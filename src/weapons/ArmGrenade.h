#pragma once

#include "weapons/BaseGrenade.h"

namespace ruckus {

/// A hand grenade (frag, smoke or molotov by its type): thrown, it beeps and explodes when its
/// fuse (lifeTime) runs out, or at once when it touches a character or, with explodeOnContact,
/// anything.
class ArmGrenade : public ComponentBase<ArmGrenade, BaseGrenade> {
public:
    /// Seconds between the beeps, which quicken towards the blast; the first beeps at the throw.
    static constexpr float BeepWaits[] = {0.2f, 0.2f, 0.15f, 0.15f, 0.12f, 0.12f, 0.1f};

    /// Beeps since the last throw; each plays the grenade's sound source.
    int beepCount = 0;

    void Throw(float strength, float torque) override;
    /// The impact effect of its type, radius damage, back to the pool.
    void Explode() override;

protected:
    /// Ends the fuse and the beeps and shows the explosion effect of that kind; false when the
    /// grenade has already exploded (it is back in its pool).
    bool BeginExplosion(BulletType effect);

private:
    Routine BeepRoutine();
    void Beep();

    RoutineHandle beeps;
};

} // namespace ruckus

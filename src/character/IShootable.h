#pragma once

#include "platform/math/Vector3.h"

namespace ruckus {

/// A shooter whose shots are shared with the other clients: the character and armed vehicles.
class IShootable {
public:
    virtual ~IShootable() = default;
    virtual void StartShoot(float holdStrength) = 0;
    virtual void StopShooting() = 0;
    /// One decided shot from pos with Euler angles rot, to be shared with every client.
    virtual void PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) = 0;
};

} // namespace ruckus

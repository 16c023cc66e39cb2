#pragma once

#include "character/IShootable.h"

namespace ruckus {

/// A shooter that also throws projectiles.
class IIShootableThrowable : public IShootable {
public:
    virtual void ThrowBulletForRPC(Vector3 pos, Vector3 rot, float strength) = 0;
};

} // namespace ruckus

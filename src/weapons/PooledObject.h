#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// The base of pooled projectiles: the pools call OnSpawn when they hand the object out, and
/// OnRecycle takes it back.
class PooledObject : public ComponentBase<PooledObject> {
public:
    /// Just after the object was taken from its pool and placed.
    virtual void OnSpawn() {}
    /// Returns the object to its pool (deactivating it, which stops its routines).
    virtual void OnRecycle();
};

} // namespace ruckus

#pragma once

#include "platform/physics/LayerMask.h"

#include <array>

namespace ruckus {

/// Which layers collide with which. Symmetric; every pair collides until content or code says
/// otherwise. Applies to contacts, character moves and trigger volumes, not to queries (those
/// take a layer mask of their own).
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    /// Out-of-range layers are logged and ignored.
    void Set(int a, int b, bool collide);
    /// False for out-of-range layers.
    bool Collide(int a, int b) const;
    /// The layers that layer collides with (empty for an out-of-range layer).
    LayerMask CollidesWith(int layer) const;

private:
    std::array<LayerMask, LayerMask::LayerCount> rows;
};

} // namespace ruckus

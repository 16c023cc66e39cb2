#pragma once

#include "weapons/GunBullet.h"

namespace ruckus {

/// The bow's arrow: flies straight at its speed and ends by its life or a trigger; it casts no
/// ray and deals no damage itself (the bow's strike does).
class Arrow : public ComponentBase<Arrow, GunBullet> {
public:
    void RaycastForTarget() override {}
};

} // namespace ruckus

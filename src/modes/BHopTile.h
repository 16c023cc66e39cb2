#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Mathf.h"

namespace ruckus {

class Collider;

/// A trigger volume that makes the local character jump by itself while it stands on it, in the
/// BHop mode only, at most once per cooldown.
class BHopTile : public ComponentBase<BHopTile> {
public:
    float jumpMultiplier = 1.0f;
    float cooldown = 0.08f;
    /// Game time of the last jump it gave.
    float lastJumpTime = -Mathf::Infinity;

    void OnTriggerStay(Collider& other) override;
};

} // namespace ruckus

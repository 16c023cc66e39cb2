#pragma once

#include "character/IDestroyable.h"
#include "platform/core/ComponentBase.h"

namespace ruckus {

/// A prop that blows up once its hit points are used up. Each client counts only the damage it
/// detects itself; the client that uses them up tells everyone to explode, and the owner removes
/// the prop 2 s later.
class ExplodableObject : public ComponentBase<ExplodableObject>, public IDestroyable {
public:
    static constexpr float RemoveDelay = 2.0f;

    float _hp = 40.0f;

    void ApplyDamage(float val, int fromWhom) override;
    void ApplyHeal(float val) override;

    /// Remote call: the wreck explosion, then removal by the owner. Runs once per prop.
    void Explode();

    bool HasExploded() const { return exploded; }

private:
    bool exploded = false;
};

} // namespace ruckus

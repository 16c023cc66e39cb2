#pragma once

#include "character/IDestroyable.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class ParticleEffect;

/// A crate that breaks at the first hit and drops a random loot pickup for everyone. Each client
/// keeps its own box: the one that broke it removes its copy, the others keep theirs.
class LootBox : public ComponentBase<LootBox>, public IDestroyable {
public:
    static constexpr float RemoveDelay = 1.0f;

    /// The box model, hidden when it breaks.
    Ref<GameObject> crate;
    Ref<ParticleEffect> explodeFX;
    int hp = 1;

    void ApplyDamage(float val, int fromWhom) override;
    void ApplyHeal(float) override {}
};

} // namespace ruckus

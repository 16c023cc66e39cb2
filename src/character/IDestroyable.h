#pragma once

namespace ruckus {

/// Something that loses hit points and can be healed: characters, vehicles, bots, bodyguards,
/// placed objects, destructible props and loot boxes. fromWhom is the attacker's view id
/// (-1 the world, 0 a computer-controlled attacker or a hazard).
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void ApplyDamage(float val, int fromWhom) = 0;
    virtual void ApplyHeal(float val) = 0;
};

} // namespace ruckus

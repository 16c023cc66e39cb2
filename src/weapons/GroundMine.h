#pragma once

#include "weapons/ArmGrenade.h"

namespace ruckus {

/// A mine placed by a player: it goes off when anything that can be damaged steps into its
/// trigger. Every client that sees the contact shows the blast; the placer's client deals the
/// damage, credited to the placer, and removes the mine for everyone.
class GroundMine : public ComponentBase<GroundMine, ArmGrenade> {
public:
    /// The mine has gone off here; later contacts (the same step included) change nothing.
    bool exploded = false;

    /// On the placer's client, the local player becomes the one credited.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void Explode() override;
};

} // namespace ruckus

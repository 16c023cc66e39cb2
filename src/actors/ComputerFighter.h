#pragma once

#include "actors/FighterBrain.h"
#include "platform/core/ComponentBase.h"

#include <optional>

namespace ruckus {

class CharacterMotor;

/// A character the computer plays, on the client that owns it: its brain drives it every frame
/// through the same inputs a person's controls use.
class ComputerFighter : public ComponentBase<ComputerFighter> {
public:
    /// Takes the character over; it reads no keys and shows nothing on this client's screen.
    void Configure(GameMode mode, FighterDifficulty difficulty, uint32_t seed);
    void Update() override;
    void OnDestroy() override;

    const FighterBrain* Brain() const { return brain ? &*brain : nullptr; }

private:
    std::optional<FighterBrain> brain;
};

} // namespace ruckus

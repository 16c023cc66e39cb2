/*
 * Joins a brain to the character on its own object: Configure builds the brain and marks the
 * character, Update does nothing before that, and OnDestroy takes the mark off again.
 */
#include "actors/ComputerFighter.h"

#include "character/CharacterMotor.h"

namespace ruckus {

void ComputerFighter::Configure(GameMode mode, FighterDifficulty difficulty, uint32_t seed) {
    brain.emplace(mode, difficulty, seed);
    if (CharacterMotor* character = GetComponent<CharacterMotor>()) {
        character->isComputerFighter = true;
    }
}

void ComputerFighter::Update() {
    CharacterMotor* character = GetComponent<CharacterMotor>();
    if (brain && character != nullptr) {
        brain->Drive(*character);
    }
}

void ComputerFighter::OnDestroy() {
    if (CharacterMotor* character = GetComponent<CharacterMotor>()) {
        character->isComputerFighter = false;
    }
}

} // namespace ruckus

/*
 * Forwards every draw and reseed to the generator chosen at that moment, so a seed set before the
 * current engine changes may not govern later draws.
 */
#include "platform/math/Random.h"

#include "platform/core/Engine.h"

namespace ruckus {

RandomGenerator& Random::Generator() {
    if (Engine* engine = Engine::CurrentOrNull()) {
        return engine->Rng();
    }
    // Starts from the default seed, 1, until InitState reseeds it.
    static RandomGenerator processWide;
    return processWide;
}

float Random::Value() {
    return Generator().Value();
}

float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Generator().Range(minInclusive, maxExclusive);
}

void Random::InitState(uint32_t seed) {
    Generator().Seed(seed);
}

} // namespace ruckus

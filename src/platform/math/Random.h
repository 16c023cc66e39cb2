#pragma once

#include "platform/math/RandomGenerator.h"

#include <cstdint>

namespace ruckus {

/// Uniform random draws for game code. Draws come from the current engine's generator (seeded
/// from its EngineConfig), or from one process-wide generator when no engine is current.
class Random {
public:
    /// Uniform in [0,1], both ends included.
    static float Value();
    /// Uniform in [min,max].
    static float Range(float min, float max);
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Reseeds the generator that the draws above use right now.
    static void InitState(uint32_t seed);

private:
    static RandomGenerator& Generator();
};

} // namespace ruckus

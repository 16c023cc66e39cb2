#include "platform/math/RandomGenerator.h"

namespace ruckus {

float RandomGenerator::Value() {
    // 24 bits fit a float exactly, so 0 and 1 are both reachable and every step is equal.
    constexpr uint32_t steps = (1u << 24) - 1u;
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(steps);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

} // namespace ruckus

#pragma once

#include <cstdint>
#include <random>

namespace ruckus {

/// A seeded source of uniform draws that gives the same sequence on every machine for the same
/// seed (the standard library's distributions differ between implementations, so the mapping to
/// ranges is our own).
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) : engine(seed) {}

    void Seed(uint32_t seed) { engine.seed(seed); }
    /// Uniform in [0,1], both ends included.
    float Value();
    /// Uniform in [min,max], both ends included (the order of the bounds does not matter).
    float Range(float min, float max);
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    uint32_t NextUInt() { return static_cast<uint32_t>(engine()); }

private:
    std::mt19937 engine;
};

} // namespace ruckus

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ruckus {

/// Counts durations in buckets of about 9 % width (eight per doubling), from 1 microsecond to
/// about a minute, so percentiles of millions of samples cost a fixed, small amount of memory.
class LatencyHistogram {
public:
    void Add(double seconds, uint64_t count = 1);
    /// The duration below which `fraction` of the samples lie, in microseconds; 0 when empty.
    double PercentileMicros(double fraction) const;
    uint64_t Count() const { return total; }

    /// The bucket counts, to carry a histogram between processes.
    std::vector<uint64_t> Counts() const { return {counts.begin(), counts.end()}; }
    /// Adds counts made by Counts() of another histogram; extra entries are ignored.
    void AddCounts(const std::vector<uint64_t>& other);

private:
    static constexpr int StepsPerDoubling = 8;
    static constexpr int Buckets = 26 * StepsPerDoubling;

    static int BucketOf(double micros);
    static double BucketMiddle(int bucket);

    std::array<uint64_t, Buckets> counts{};
    uint64_t total = 0;
};

} // namespace ruckus

/*
 * Sorts durations into logarithmic buckets and answers percentiles by walking the running count up
 * to the wanted rank, so a result is a bucket's middle and not an exact sample.
 */
#include "platform/net/LatencyHistogram.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

// Bucket 0 takes everything up to 1 microsecond, and NaN through the negated test. 1000
// microseconds give log2 * 8 = 79.7, so bucket 80.
int LatencyHistogram::BucketOf(double micros) {
    if (!(micros > 1.0)) {
        return 0;
    }
    const int bucket = static_cast<int>(std::log2(micros) * StepsPerDoubling) + 1;
    return std::min(bucket, Buckets - 1);
}

// The middle is geometric: bucket 80 yields 2^(79.5 / 8), about 981 microseconds.
double LatencyHistogram::BucketMiddle(int bucket) {
    if (bucket == 0) {
        return 0.5;
    }
    return std::exp2((bucket - 0.5) / StepsPerDoubling);
}

void LatencyHistogram::Add(double seconds, uint64_t count) {
    counts[static_cast<size_t>(BucketOf(seconds * 1e6))] += count;
    total += count;
}

void LatencyHistogram::AddCounts(const std::vector<uint64_t>& other) {
    for (size_t bucket = 0; bucket < std::min(other.size(), counts.size()); ++bucket) {
        counts[bucket] += other[bucket];
        total += other[bucket];
    }
}

double LatencyHistogram::PercentileMicros(double fraction) const {
    if (total == 0) {
        return 0;
    }
    const auto wanted =
        static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(total)));
    uint64_t seen = 0;
    for (int bucket = 0; bucket < Buckets; ++bucket) {
        seen += counts[static_cast<size_t>(bucket)];
        // A fraction of 0 still needs one sample, or an empty first bucket would answer.
        if (seen >= std::max<uint64_t>(wanted, 1)) {
            return BucketMiddle(bucket);
        }
    }
    return BucketMiddle(Buckets - 1);
}

} // namespace ruckus

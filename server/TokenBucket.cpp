#include "TokenBucket.h"

#include <algorithm>

namespace ruckus {

TokenBucket::TokenBucket(Rate rate, double now) : rate(rate), level(rate.burst), last(now) {}

void TokenBucket::Refill(double now) {
    // A clock that steps back (a test's, or a reset) never drains the bucket.
    if (now > last) {
        level = std::min(rate.burst, level + (now - last) * rate.perSecond);
        last = now;
    }
}

bool TokenBucket::Take(double amount, double now) {
    Refill(now);
    if (level < amount) {
        return false;
    }
    level -= amount;
    return true;
}

void TokenBucket::Charge(double amount, double now) {
    Refill(now);
    level -= amount;
}

double TokenBucket::Level(double now) {
    Refill(now);
    return level;
}

} // namespace ruckus

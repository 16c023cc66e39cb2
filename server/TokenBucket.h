#pragma once

namespace ruckus {

/// A rate with room for a burst: `perSecond` on average, up to `burst` at once.
struct Rate {
    double perSecond = 0;
    double burst = 0;
};

/// Allowance that refills at a steady rate up to its burst. Takes are all or nothing; a charge
/// may overdraw it, and the debt is paid back by the refill before anything is admitted again.
class TokenBucket {
public:
    TokenBucket() = default;
    TokenBucket(Rate rate, double now);

    /// Takes `amount` when at least that much is there.
    bool Take(double amount, double now);
    /// Takes `amount` whatever is there.
    void Charge(double amount, double now);
    double Level(double now);

private:
    void Refill(double now);

    Rate rate;
    double level = 0;
    double last = 0;
};

} // namespace ruckus

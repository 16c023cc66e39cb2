/*
 * Slows down repeated wrong tries by making a key wait longer with further failures. Callers ask
 * WaitSeconds before checking a try and report a wrong one through Failed, which first forgives
 * what the passed time has earned, then counts the failure and sets the wait. The time comes in as
 * `now`, so all calls must use the same clock, in seconds.
 */
#include "AttemptLimiter.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

double AttemptRecord::WaitSeconds(double now) const {
    return std::max(0.0, blockedUntil - now);
}

void AttemptRecord::Forgive(const AttemptPolicy& policy, double now) {
    if (failures == 0 || policy.forgiveSeconds <= 0) {
        return;
    }
    // Only whole periods count and the remainder carries over: with 60 seconds per period, 3
    // failures and 130 seconds passed, 2 are forgiven and lastForgiven moves by 120.
    const double periods = std::floor((now - lastForgiven) / policy.forgiveSeconds);
    if (periods >= failures) {
        failures = 0;
    } else if (periods > 0) {
        failures -= static_cast<int>(periods);
        lastForgiven += periods * policy.forgiveSeconds;
    }
}

void AttemptRecord::Failed(const AttemptPolicy& policy, double now) {
    Forgive(policy, now);
    if (failures == 0) {
        lastForgiven = now;
    }
    failures += 1;
    if (failures >= policy.freeTries) {
        // With the default policy and none forgiven, the 5th failure waits 1 second, the 6th 2,
        // and the 15th 900 instead of 1024.
        const int doublings = std::min(failures - policy.freeTries, 40);
        const double wait =
            std::min(policy.maxWaitSeconds, policy.firstWaitSeconds * std::ldexp(1.0, doublings));
        blockedUntil = std::max(blockedUntil, now + wait);
    }
}

bool AttemptRecord::Forgotten(const AttemptPolicy& policy, double now) const {
    AttemptRecord forgiven = *this;
    forgiven.Forgive(policy, now);
    return forgiven.failures == 0 && WaitSeconds(now) == 0;
}

// At least one key is allowed, because with 0 MakeRoom would go on erasing from an empty table.
AttemptLimiter::AttemptLimiter(AttemptPolicy policy, size_t maxKeys)
    : policy(policy), maxKeys(std::max<size_t>(maxKeys, 1)) {}

double AttemptLimiter::WaitSeconds(const std::string& key, double now) const {
    const auto found = records.find(key);
    return found != records.end() ? found->second.WaitSeconds(now) : 0.0;
}

void AttemptLimiter::Failed(const std::string& key, double now) {
    if (!records.contains(key) && records.size() >= maxKeys) {
        MakeRoom(now);
    }
    records[key].Failed(policy, now);
}

void AttemptLimiter::MakeRoom(double now) {
    std::erase_if(records, [&](auto& entry) { return entry.second.Forgotten(policy, now); });
    // Every guesser is still remembered: the table is full of them, so an arbitrary one goes.
    while (records.size() >= maxKeys) {
        records.erase(records.begin());
    }
}

} // namespace ruckus

#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace ruckus {

/// How wrong tries of one kind are limited: `freeTries` wrong tries cost nothing; from then on
/// each wrong try makes the next one wait, `firstWaitSeconds` after the first and twice as long
/// after each further one, up to `maxWaitSeconds`. One wrong try is forgiven per `forgiveSeconds`.
struct AttemptPolicy {
    int freeTries = 5;
    double forgiveSeconds = 60;
    double firstWaitSeconds = 1;
    double maxWaitSeconds = 900;
};

/// The wrong tries of one guesser (an address) or at one lock (a room).
class AttemptRecord {
public:
    /// Seconds until the next try may be checked; 0 when it may be now.
    double WaitSeconds(double now) const;
    void Failed(const AttemptPolicy& policy, double now);
    /// Nothing left to remember: every wrong try forgiven and no wait running.
    bool Forgotten(const AttemptPolicy& policy, double now) const;

private:
    void Forgive(const AttemptPolicy& policy, double now);

    int failures = 0;
    double lastForgiven = 0;
    double blockedUntil = 0;
};

/// Wrong tries by key (an IP address), for at most `maxKeys` keys: when that many are remembered,
/// the forgotten ones are let go, and when none is, an arbitrary one makes room.
class AttemptLimiter {
public:
    explicit AttemptLimiter(AttemptPolicy policy, size_t maxKeys = 100000);

    double WaitSeconds(const std::string& key, double now) const;
    void Failed(const std::string& key, double now);
    size_t Keys() const { return records.size(); }

private:
    void MakeRoom(double now);

    AttemptPolicy policy;
    size_t maxKeys;
    std::unordered_map<std::string, AttemptRecord> records;
};

} // namespace ruckus

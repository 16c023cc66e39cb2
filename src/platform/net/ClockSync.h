#pragma once

#include <array>
#include <cstddef>

namespace ruckus {

/// Estimates the server's network clock from ping answers and turns the local monotonic clock
/// into it. The estimate trusts the answers with the shortest round trips (their one-way delays
/// are the most alike); corrections after the first are slewed, never jumped, so the clock stays
/// smooth and never runs backwards.
class ClockSync {
public:
    /// One answered ping: local send and receive times and the server's time in between.
    void AddSample(double localSent, double serverTime, double localReceived);

    bool Synchronised() const { return samples > 0; }
    /// The network clock at local time `localNow`; 0 until the first answer.
    double NetworkTime(double localNow);
    /// Smoothed round trip in seconds.
    double RoundTrip() const { return roundTrip; }
    /// Forgets everything (a new connection).
    void Reset();

private:
    static constexpr size_t Window = 8;
    /// A correction is spread over time at most this fast (seconds per second).
    static constexpr double SlewRate = 0.1;
    /// A larger difference means the estimate was wrong or the server restarted: jump.
    static constexpr double JumpThreshold = 1.0;

    struct Sample {
        double roundTrip = 0;
        double offset = 0;
    };

    std::array<Sample, Window> window{};
    size_t samples = 0;
    double targetOffset = 0;
    double appliedOffset = 0;
    double lastLocal = 0;
    double lastReturned = 0;
    double roundTrip = 0;
};

} // namespace ruckus

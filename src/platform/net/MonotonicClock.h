#pragma once

namespace ruckus {

/// Seconds of the machine's monotonic clock. The room server's network clock and the clients'
/// local clocks read it, so processes on one machine share its zero.
class MonotonicClock {
public:
    static double Seconds();
};

} // namespace ruckus

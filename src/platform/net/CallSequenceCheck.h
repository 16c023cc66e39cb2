#pragma once

#include <cstdint>
#include <map>

namespace ruckus {

/// Checks the remote calls that reach this client against the server's numbering of each sender's
/// calls: the server numbers every call it passes on and relays them in order on a reliable
/// channel, so a gap is a call that was lost and a step back one that overtook another. A sender
/// is followed from the first of its calls seen here; a call without a number (0: the replay of a
/// buffered call to a newcomer) is only counted. The load and soak tools report the counts.
class CallSequenceCheck {
public:
    struct Counts {
        uint64_t received = 0;
        uint64_t missing = 0;
        uint64_t outOfOrder = 0;
    };

    void Received(int32_t sender, uint32_t sequence);
    /// The sender left; a new one may get its actor number in another room.
    void Forget(int32_t sender);
    /// A new room: nobody's numbering is known yet.
    void ForgetAll();
    const Counts& Totals() const { return totals; }

private:
    std::map<int32_t, uint32_t> lastSeen;
    Counts totals;
};

} // namespace ruckus

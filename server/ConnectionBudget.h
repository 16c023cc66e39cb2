#pragma once

#include "ServerLimits.h"
#include "TokenBucket.h"

#include <cstddef>
#include <cstdint>

namespace ruckus {

/// What one connection may make the server do per second: packets and frames it sends, and bytes
/// the server queues in answer. Beyond it the excess is dropped; a connection that keeps going
/// beyond it is to be closed.
class ConnectionBudget {
public:
    ConnectionBudget(const ServerLimits& limits, double now);

    /// A packet of `bytes` may be read.
    bool AdmitPacket(size_t bytes, double now);
    enum class Admission { Admitted, BeyondFrames, AnswersInDebt };
    /// Whether a frame of `cost` may be handled: it takes from the frame allowance, and an
    /// `answered` request (a list, a join, the statistics) also needs the answers out of debt.
    Admission AdmitFrame(double cost, bool answered, double now);
    /// The server queued `bytes` in answer to the connection's last frame.
    void ChargeAnswer(size_t bytes, double now);

    /// Whether the connection kept exceeding its budget (see ServerLimits::strikesToClose).
    bool KeepsExceeding(double now);
    /// Packets and frames dropped so far.
    uint64_t Dropped() const { return dropped; }

private:
    void NoteDrop(double now);
    /// Counts the seconds that ended since the last look.
    void CloseWindows(double now);

    TokenBucket frames;
    TokenBucket inbound;
    TokenBucket answers;
    int strikesToClose;
    uint64_t dropped = 0;
    double windowStart;
    bool droppedInWindow = false;
    int strikes = 0;
};

} // namespace ruckus

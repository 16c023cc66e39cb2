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
    /// A frame of `cost` may be handled; `answered` requests (lists, joins, statistics) also need
    /// the answer allowance out of debt.
    bool AdmitFrame(double cost, bool answered, double now);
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

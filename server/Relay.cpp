/*
 * Queues frames in each session's outbox and marks the session as waiting; the service then takes
 * it with TakeWaiting() or Taken() and reports the send to RecordLatency().
 */
#include "Relay.h"

#include <algorithm>

namespace ruckus {

void Relay::BeginPacket(double arrivalSeconds) {
    arrival = arrivalSeconds;
}

void Relay::Enlist(ClientSession& session) {
    if (!session.awaitingFlush) {
        session.awaitingFlush = true;
        waiting.push_back(&session);
    }
}

void Relay::Send(ClientSession& to, uint8_t channel, std::span<const uint8_t> frame) {
    if (to.closing || frame.empty()) {
        return;
    }
    to.outbox.AppendFrame(channel, frame);
    Enlist(to);
    deliveries += 1;
    if (arrival <= 0) {
        return;
    }
    auto& arrivals = to.pendingArrivals;
    // Deliveries of one packet share an entry: three frames from the same arrival become one pair
    // with count 3.
    if (!arrivals.empty() && arrivals.back().first == arrival) {
        arrivals.back().second += 1;
    } else {
        arrivals.emplace_back(arrival, 1);
    }
}

void Relay::CloseAfterFlush(ClientSession& session) {
    session.closeAfterFlush = true;
    Enlist(session);
}

bool Relay::Taken(ClientSession& session) {
    // Its entry in the waiting list stays behind and is skipped there.
    return std::exchange(session.awaitingFlush, false);
}

void Relay::RecordLatency(ClientSession& session, double sentSeconds) {
    for (const auto& [arrived, count] : session.pendingArrivals) {
        latency.Add(std::max(sentSeconds - arrived, 0.0), count);
    }
    session.pendingArrivals.clear();
}

void Relay::Forget(ClientSession& session) {
    // Taken() leaves old entries behind, so the session may be listed more than once; all must go,
    // or TakeWaiting() would follow a dangling pointer.
    std::erase(waiting, &session);
    session.awaitingFlush = false;
    session.pendingArrivals.clear();
}

} // namespace ruckus

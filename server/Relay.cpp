#include "Relay.h"

#include <algorithm>
#include <utility>

namespace ruckus {

void Relay::BeginPacket(double arrivalSeconds) {
    if (arrivals.empty() || arrivals.back().first != arrivalSeconds) {
        arrivals.emplace_back(arrivalSeconds, 0);
    }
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
    if (!arrivals.empty()) {
        arrivals.back().second += 1;
    }
}

void Relay::CloseAfterFlush(ClientSession& session) {
    session.closeAfterFlush = true;
    Enlist(session);
}

std::vector<ClientSession*> Relay::TakeWaiting() {
    for (ClientSession* session : waiting) {
        session->awaitingFlush = false;
    }
    return std::exchange(waiting, {});
}

void Relay::RecordLatency(double sentSeconds) {
    for (const auto& [arrival, count] : arrivals) {
        if (count > 0) {
            latency.Add(sentSeconds - arrival, count);
        }
    }
    arrivals.clear();
}

void Relay::Forget(ClientSession& session) {
    std::erase(waiting, &session);
    session.awaitingFlush = false;
}

} // namespace ruckus

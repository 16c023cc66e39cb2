#pragma once

#include "ClientSession.h"

#include "platform/net/LatencyHistogram.h"
#include "platform/net/MessageCodec.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ruckus {

/// Collects what each client is sent while the server handles a batch of arrivals, then hands it
/// to the transport in one flush, so a client gets everything of one server tick in as few
/// datagrams as fit. Counts deliveries and how long each waited in the server.
class Relay {
public:
    /// The arrival time of the packet being handled; deliveries made now are measured from it.
    void BeginPacket(double arrivalSeconds);

    /// Frames a message once, for sending to several clients.
    template <class M>
    std::span<const uint8_t> Frame(const M& message) {
        scratch.clear();
        wire::AppendFrame(scratch, message);
        return scratch;
    }

    void Send(ClientSession& to, uint8_t channel, std::span<const uint8_t> frame);
    template <class M>
    void Send(ClientSession& to, const M& message, uint8_t channel = wire::ReliableChannel) {
        Send(to, channel, Frame(message));
    }

    /// The sessions with messages waiting since the last call, each once.
    std::vector<ClientSession*> TakeWaiting();
    /// After the transport has sent the batches: how long each delivery waited in the server.
    void RecordLatency(double sentSeconds);

    /// The session is going away: nothing more is sent to it.
    void Forget(ClientSession& session);

    bool HasWaiting() const { return !waiting.empty(); }
    uint64_t Deliveries() const { return deliveries; }
    const LatencyHistogram& Latency() const { return latency; }
    /// Asks for the session to be closed after its pending messages are flushed.
    void CloseAfterFlush(ClientSession& session);

private:
    void Enlist(ClientSession& session);

    std::vector<uint8_t> scratch;
    std::vector<ClientSession*> waiting;
    /// Arrival times of the packets handled since the last flush, with the deliveries each made.
    std::vector<std::pair<double, uint64_t>> arrivals;
    uint64_t deliveries = 0;
    LatencyHistogram latency;
};

} // namespace ruckus

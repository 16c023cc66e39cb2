#pragma once

#include "ClientSession.h"

#include "platform/net/LatencyHistogram.h"
#include "platform/net/MessageCodec.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ruckus {

/// Collects what each client is sent until the service hands it to the transport, so a client
/// gets everything of one room tick in as few datagrams as fit. Counts deliveries and how long
/// each waited in the server, from the arrival of the packet that made it to its send.
class Relay {
public:
    /// The packet being handled arrived at `arrivalSeconds` (on the transport's arrival clock);
    /// deliveries made until EndPacket() are measured from it.
    void BeginPacket(double arrivalSeconds);
    /// Deliveries made from now on (timers, lobby lists) answer no packet and are not measured.
    void EndPacket() { arrival = 0; }
    /// The arrival of the packet being handled; 0 outside one.
    double Arrival() const { return arrival; }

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

    /// Fills `taken` with the sessions that have messages waiting, each once, except those
    /// `holdBack` keeps waiting.
    template <class HoldBack>
    void TakeWaiting(std::vector<ClientSession*>& taken, HoldBack holdBack) {
        taken.clear();
        size_t kept = 0;
        for (ClientSession* session : waiting) {
            // Sessions flushed by Taken() since they were listed are skipped.
            if (!session->awaitingFlush) {
                continue;
            }
            if (holdBack(*session)) {
                waiting[kept++] = session;
            } else {
                session->awaitingFlush = false;
                taken.push_back(session);
            }
        }
        waiting.resize(kept);
    }
    /// The session is about to be flushed outside TakeWaiting (with its room's tick). False when
    /// it has nothing waiting.
    bool Taken(ClientSession& session);
    /// The session's messages went out at `sentSeconds` (arrival clock): records how long each
    /// waited in the server.
    void RecordLatency(ClientSession& session, double sentSeconds);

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
    double arrival = 0;
    uint64_t deliveries = 0;
    LatencyHistogram latency;
};

} // namespace ruckus

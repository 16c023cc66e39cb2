#include "platform/net/DatagramReader.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstddef>

namespace ruckus {

namespace {

/// The read in progress on this thread.
struct Reading {
    size_t peerCount = 0;
    DatagramReader::OnDatagram onDatagram = nullptr;
};

thread_local Reading reading;

int Intercept(ENetHost* host, ENetEvent* event) {
    // The peers come back for the handling of the datagram.
    host->peerCount = reading.peerCount;
    if (reading.onDatagram != nullptr) {
        reading.onDatagram(host);
    }
    // An event already set makes the transport return right after handling the datagram, before
    // its second send walk. The marker has no peer and no packet; a real event replaces it.
    if (event != nullptr) {
        event->type = ENET_EVENT_TYPE_RECEIVE;
        event->peer = nullptr;
        event->packet = nullptr;
    }
    return 0;
}

} // namespace

int DatagramReader::ReadOne(ENetHost* host, ENetEvent& event, OnDatagram onDatagram) {
    const Reading outer = reading;
    const ENetInterceptCallback intercept = host->intercept;
    reading = {host->peerCount, onDatagram};
    // With no peers in sight the send walk before the read has nothing to walk.
    host->peerCount = 0;
    host->intercept = &Intercept;
    const int result = enet_host_service(host, &event, 0);
    host->intercept = intercept;
    host->peerCount = reading.peerCount;
    reading = outer;
    if (result <= 0) {
        return result;
    }
    if (event.type == ENET_EVENT_TYPE_RECEIVE && event.packet == nullptr) {
        event.type = ENET_EVENT_TYPE_NONE;
    }
    return 1;
}

void DatagramReader::AllowHeldAcknowledgements(ENetPeer* peer, double holdSeconds) {
    const auto quarterMs = static_cast<enet_uint32>(holdSeconds * 1000 / 4 + 0.5);
    peer->roundTripTimeVariance = std::max(peer->roundTripTimeVariance, quarterMs);
}

} // namespace ruckus

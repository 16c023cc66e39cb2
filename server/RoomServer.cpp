#include "RoomServer.h"

#include "platform/core/Log.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/MonotonicClock.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <malloc.h>

#include <algorithm>

namespace ruckus {

namespace {

/// How long a burst of arrivals may keep the server from flushing.
constexpr double CoalesceSeconds = 0.008;
/// The same, while most of what arrives goes beyond its senders' budgets.
constexpr double FloodCoalesceSeconds = 0.0002;
/// Packets in one cycle that make it a burst (a tick of many clients) rather than a lone message.
constexpr int BurstPackets = 64;
/// How long a burst waits for its next datagram before the flush.
constexpr uint32_t BurstGapMs = 1;
/// The system may cap it lower (net.core.rmem_max, net.core.wmem_max).
constexpr int SocketBufferBytes = 8 * 1024 * 1024;
/// What one peer may hold of packets it has not finished sending.
constexpr size_t PeerWaitingBytes = 1024 * 1024;
constexpr double TrimSeconds = 5;

std::string HostText(const ENetAddress& address) {
    char host[64] = {};
    if (enet_address_get_host_ip(&address, host, sizeof host) != 0) {
        return "?";
    }
    return host;
}

size_t CommandBytes(const ENetList& commands) {
    size_t bytes = 0;
    for (const ENetListNode* node = commands.sentinel.next; node != &commands.sentinel; node = node->next) {
        bytes += reinterpret_cast<const ENetOutgoingCommand*>(node)->fragmentLength;
    }
    return bytes;
}

} // namespace

RoomServer::RoomServer(ServerOptions options)
    : options(options), service(std::move(options), *this, [] { return MonotonicClock::Seconds(); }) {}

RoomServer::~RoomServer() {
    if (host != nullptr) {
        enet_host_destroy(host);
    }
}

bool RoomServer::Start() {
    if (!EnetLibrary::Ensure()) {
        return false;
    }
    ENetAddress address{};
    address.port = options.port;
    if (options.bindAddress == "0.0.0.0") {
        address.host = ENET_HOST_ANY;
    } else if (enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0) {
        Log::Error("server", "'{}' is no IP address to bind to", options.bindAddress);
        return false;
    }
    host = enet_host_create(&address, options.maxClients, wire::ChannelCount, 0, 0);
    if (host == nullptr) {
        Log::Error("server", "Cannot listen on {}:{} (in use, or not an address of this machine)",
                   options.bindAddress, options.port);
        return false;
    }
    // No single message a client may send comes near this; anything larger is hostile.
    host->maximumPacketSize = 256 * 1024;
    host->maximumWaitingData = PeerWaitingBytes;
    // The transport refuses the handshake of a connection beyond this, half-open ones counted,
    // so one address cannot take the slots of everyone else.
    host->duplicatePeers = options.limits.connectionsPerAddress;
    // Clients send on the same ticks, so a thousand datagrams can arrive while one flush goes
    // out; the transport's default buffers hold a few hundred and the rest would be lost.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, SocketBufferBytes);
    lastTrim = Time();
    Log::Info("server",
              "Listening on {}:{} (protocol {}, {} clients at most, {} from one address, time-out {} s)",
              options.bindAddress, Port(), wire::ProtocolVersion, options.maxClients,
              options.limits.connectionsPerAddress, options.peerTimeoutMs / 1000.0);
    return true;
}

uint16_t RoomServer::Port() const {
    return host != nullptr ? host->address.port : 0;
}

double RoomServer::Time() const {
    return service.Time();
}

void RoomServer::Service(uint32_t timeoutMs) {
    if (host == nullptr) {
        return;
    }
    ReceiveBurst(timeoutMs);
    service.RunTimers();
    service.Flush();
    TrimMemory(Time());
}

void RoomServer::ReceiveBurst(uint32_t timeoutMs) {
    ENetEvent event{};
    int result = enet_host_service(host, &event, timeoutMs);
    const double start = Time();
    int handled = 0;
    admitted = 0;
    refused = 0;
    for (;;) {
        while (result > 0) {
            HandleEvent(event);
            handled += 1;
            result = enet_host_check_events(host, &event);
        }
        if (result < 0) {
            Log::Warning("server", "The socket reported an error while receiving");
        }
        // Clients send on the same ticks of the network clock, so their datagrams come in bursts.
        // What arrives within a short window is answered in one flush: each client then gets the
        // whole tick in as few datagrams as fit. A lone message goes out at once; in a burst the
        // server waits a moment for its stragglers.
        // A flood keeps the socket readable; what the honest clients are owed goes out in
        // between, not after the flood's packets of the whole window.
        const uint32_t waitMs = handled >= BurstPackets ? BurstGapMs : 0;
        const double window = refused > admitted ? FloodCoalesceSeconds : CoalesceSeconds;
        if (Time() - start > window || !SocketReadable(waitMs)) {
            return;
        }
        result = enet_host_service(host, &event, 0);
    }
}

bool RoomServer::SocketReadable(uint32_t waitMs) const {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(host->socket, &condition, waitMs) == 0 &&
           (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

void RoomServer::HandleEvent(ENetEvent& event) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        Connect(event);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (auto* session = static_cast<ClientSession*>(event.peer->data)) {
            (service.Receive(*session, {event.packet->data, event.packet->dataLength}) ? admitted
                                                                                       : refused) += 1;
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (auto* session = static_cast<ClientSession*>(event.peer->data)) {
            service.Disconnected(*session);
        }
        event.peer->data = nullptr;
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void RoomServer::Connect(ENetEvent& event) {
    const std::string ip = HostText(event.peer->address);
    ClientSession* session = service.Connect(fmt::format("{}:{}", ip, event.peer->address.port), ip);
    if (session == nullptr) {
        // Told at once, so that it does not wait for an answer until it times out.
        enet_peer_disconnect_now(event.peer, 0);
        return;
    }
    session->peer = event.peer;
    event.peer->data = session;
    // The server's own time-out decides; the transport's is only a backstop, so that a few
    // unanswered retransmissions on a lossy link never drop a live client.
    const uint32_t backstopMs = std::max<uint32_t>(options.peerTimeoutMs * 2, 10000);
    enet_peer_timeout(event.peer, 0, backstopMs, backstopMs);
    // Samples are small and few; the transport must not thin them out when round trips vary.
    enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
}

void RoomServer::Deliver(ClientSession& session) {
    session.outbox.Flush(session.peer);
}

void RoomServer::CloseAfterDelivery(ClientSession& session) {
    enet_peer_disconnect_later(session.peer, 0);
}

void RoomServer::Drop(ClientSession& session) {
    session.peer->data = nullptr;
    enet_peer_reset(session.peer);
    session.peer = nullptr;
}

void RoomServer::SendDelivered() {
    enet_host_flush(host);
    // The transport's own counters are 32 bits wide; fold them into ours.
    datagramsSent += host->totalSentPackets;
    bytesSent += host->totalSentData;
    host->totalSentPackets = 0;
    host->totalSentData = 0;
}

double RoomServer::QuietSeconds(const ClientSession& session) const {
    return ENET_TIME_DIFFERENCE(enet_time_get(), session.peer->lastReceiveTime) / 1000.0;
}

size_t RoomServer::BacklogBytes(const ClientSession& session) const {
    return CommandBytes(session.peer->outgoingCommands) + CommandBytes(session.peer->sentReliableCommands);
}

void RoomServer::TrimMemory(double now) {
    // The allocator keeps what a flood freed for later; the resident size would never come back.
    if (now - lastTrim >= TrimSeconds) {
        lastTrim = now;
        malloc_trim(0);
    }
}

void RoomServer::Shutdown() {
    if (host == nullptr) {
        return;
    }
    Log::Info("server", "Stopping: {} clients, {} rooms", service.ClientCount(), service.RoomCount());
    for (const auto& [id, session] : service.Sessions()) {
        enet_peer_disconnect(session->peer, 0);
    }
    enet_host_flush(host);
}

void RoomServer::AddFigures(wire::ServerStats& stats) const {
    stats.datagramsSent = datagramsSent;
    stats.bytesSent = bytesSent;
}

} // namespace ruckus

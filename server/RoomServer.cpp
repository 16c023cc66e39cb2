#include "RoomServer.h"

#include "platform/core/Log.h"
#include "platform/net/DatagramReader.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/MonotonicClock.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace ruckus {

namespace {

/// How long one drain of the socket may go on under a flood before the honest clients' messages
/// go out; well within a room tick's deadline.
constexpr double DrainSeconds = 0.00025;
/// The system may cap it lower (net.core.rmem_max, net.core.wmem_max).
constexpr int SocketBufferBytes = 8 * 1024 * 1024;
/// What one peer may hold of packets it has not finished sending.
constexpr size_t PeerWaitingBytes = 1024 * 1024;
constexpr double TrimSeconds = 5;
/// Free peer slots kept within the transport's walk, for the connections a drain may bring.
constexpr size_t FreeSlotMargin = 128;
/// How often the transport's own service runs: its resends, time-outs, handshakes and the
/// acknowledgements of peers that were sent nothing else meanwhile.
constexpr double TransportSeconds = wire::ServerAcknowledgementHoldSeconds;

/// The server reading its socket on this thread, for the transport's per-datagram callback.
thread_local RoomServer* reading = nullptr;

double RealTimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Sends what one peer has queued, and nothing of the others. The transport's flush walks every
/// peer slot of its host; pointed at this one peer it sends just its datagram (with the peer's
/// acknowledgements), so a room's tick costs its receivers, not the whole host.
void SendPeerNow(ENetHost* host, ENetPeer* peer) {
    DatagramReader::AllowHeldAcknowledgements(peer, wire::ClientAcknowledgementHoldSeconds);
    ENetPeer* const peers = host->peers;
    const size_t peerCount = host->peerCount;
    host->peers = peer;
    host->peerCount = 1;
    enet_host_flush(host);
    host->peers = peers;
    host->peerCount = peerCount;
}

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

RoomServer::RoomServer(ServerOptions options, RoomDirectory& directory)
    : options(options), service(
                            std::move(options), *this, [] { return MonotonicClock::Seconds(); }, directory) {}

RoomServer::~RoomServer() {
    if (host != nullptr) {
        host->peerCount = allocatedPeers;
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
    // A flood, or many rooms ticking close together, can bring a thousand datagrams while a tick
    // goes out; the transport's default buffers hold a few hundred and the rest would be lost.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, SocketBufferBytes);
    // The kernel stamps each datagram as it arrives: a delivery's wait in the server is measured
    // from there, the time spent in the socket's queue included. The transport reads the socket
    // itself with no room for control messages, so SO_TIMESTAMPNS would leave its stamps unread;
    // the same software stamp of the last datagram read is asked for after each read instead
    // (SIOCGSTAMPNS), and the first ask turns the stamping on.
    timespec unused{};
    ioctl(host->socket, SIOCGSTAMPNS, &unused);
    host->intercept = &RoomServer::OnDatagram;
    allocatedPeers = host->peerCount;
    FitPeerSlots();
    lastTrim = Time();
    service.Register(ShardInfo{options.publicHost, Port(), options.maxClients});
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
    const double now = StampSeconds();
    WaitReadable(std::min({timeoutMs / 1000.0, service.NextTickDeadline() - now, nextTransportRun - now}));
    reading = this;
    if (StampSeconds() >= nextTransportRun) {
        RunTransport();
    }
    Drain();
    reading = nullptr;
    service.RunTimers();
    service.FlushDrained();
    FitPeerSlots();
    TrimMemory(Time());
}

void RoomServer::RunTransport() {
    nextTransportRun = StampSeconds() + TransportSeconds;
    for (size_t slot = 0; slot < host->peerCount; ++slot) {
        if (host->peers[slot].data != nullptr) {
            DatagramReader::AllowHeldAcknowledgements(&host->peers[slot],
                                                      wire::ClientAcknowledgementHoldSeconds);
        }
    }
    ENetEvent event{};
    int result = enet_host_service(host, &event, 0);
    while (result > 0) {
        HandleEvent(event, ArrivalOf(event));
        result = enet_host_check_events(host, &event);
    }
    if (result < 0) {
        Log::Warning("server", "The socket reported an error while receiving");
    }
    EndRead();
    service.SendCompleteTicks();
}

void RoomServer::Drain() {
    const double start = MonotonicClock::Seconds();
    ENetEvent event{};
    // A flood keeps the socket readable; what the honest clients are owed goes out in between,
    // not after the flood.
    while (MonotonicClock::Seconds() - start <= DrainSeconds) {
        const int result = DatagramReader::ReadOne(host, event, &RoomServer::OnReadDatagram);
        if (result < 0) {
            Log::Warning("server", "The socket reported an error while receiving");
        }
        if (result <= 0) {
            break;
        }
        if (event.type != ENET_EVENT_TYPE_NONE) {
            HandleEvent(event, ArrivalOf(event));
        }
        while (enet_host_check_events(host, &event) > 0) {
            HandleEvent(event, ArrivalOf(event));
        }
        EndRead();
    }
    service.SendCompleteTicks();
}

double RoomServer::ArrivalOf(const ENetEvent& event) const {
    const auto* session = static_cast<const ClientSession*>(event.peer->data);
    return session != nullptr && session->arrivalStamp > 0 ? session->arrivalStamp : StampSeconds();
}

void RoomServer::EndRead() {
    for (ClientSession* session : stamped) {
        session->arrivalStamp = 0;
    }
    stamped.clear();
}

bool RoomServer::WaitReadable(double seconds) const {
    pollfd socket{host->socket, POLLIN, 0};
    const double wait = std::max(seconds, 0.0);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(wait);
    timeout.tv_nsec = static_cast<long>((wait - std::floor(wait)) * 1e9);
    return ppoll(&socket, 1, &timeout, nullptr) > 0 && (socket.revents & POLLIN) != 0;
}

int RoomServer::OnDatagram(ENetHost* reader, ENetEvent*) {
    OnReadDatagram(reader);
    // The transport handles the datagram as usual.
    return 0;
}

void RoomServer::OnReadDatagram(ENetHost*) {
    if (reading != nullptr) {
        reading->StampArrival();
    }
}

void RoomServer::StampArrival() {
    if (host->receivedDataLength < sizeof(enet_uint16)) {
        return;
    }
    enet_uint16 header = 0;
    std::memcpy(&header, host->receivedData, sizeof header);
    const enet_uint16 peerId =
        ENET_NET_TO_HOST_16(header) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId >= host->peerCount) {
        return;
    }
    const ENetPeer& peer = host->peers[peerId];
    auto* session = static_cast<ClientSession*>(peer.data);
    // A datagram that only claims to be the peer's is handled (and refused) by the transport.
    if (session == nullptr || peer.address.host != host->receivedAddress.host ||
        peer.address.port != host->receivedAddress.port || session->arrivalStamp > 0) {
        return;
    }
    timespec stamp{};
    if (ioctl(host->socket, SIOCGSTAMPNS, &stamp) == 0) {
        session->arrivalStamp = static_cast<double>(stamp.tv_sec) + static_cast<double>(stamp.tv_nsec) * 1e-9;
        stamped.push_back(session);
    }
}

void RoomServer::HandleEvent(ENetEvent& event, double arrival) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        Connect(event);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (auto* session = static_cast<ClientSession*>(event.peer->data)) {
            service.Receive(*session, {event.packet->data, event.packet->dataLength}, arrival);
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (auto* session = static_cast<ClientSession*>(event.peer->data)) {
            std::erase(stamped, session);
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
    delivered.push_back(session.peer);
}

void RoomServer::CloseAfterDelivery(ClientSession& session) {
    enet_peer_disconnect_later(session.peer, 0);
}

void RoomServer::Drop(ClientSession& session) {
    std::erase(delivered, session.peer);
    std::erase(stamped, &session);
    session.peer->data = nullptr;
    enet_peer_reset(session.peer);
    session.peer = nullptr;
}

void RoomServer::SendDelivered() {
    for (ENetPeer* peer : delivered) {
        SendPeerNow(host, peer);
    }
    delivered.clear();
    // The transport's own counters are 32 bits wide; fold them into ours.
    datagramsSent += host->totalSentPackets;
    bytesSent += host->totalSentData;
    host->totalSentPackets = 0;
    host->totalSentData = 0;
}

double RoomServer::StampSeconds() const {
    return RealTimeSeconds();
}

double RoomServer::QuietSeconds(const ClientSession& session) const {
    return ENET_TIME_DIFFERENCE(enet_time_get(), session.peer->lastReceiveTime) / 1000.0;
}

size_t RoomServer::BacklogBytes(const ClientSession& session) const {
    return CommandBytes(session.peer->outgoingCommands) + CommandBytes(session.peer->sentReliableCommands);
}

void RoomServer::FitPeerSlots() {
    // Each read and flush of the transport walks every peer slot up to host->peerCount, in use or
    // not: with slots for thousands of clients that walk, not the traffic, would cost the most.
    // A new connection takes the lowest free slot and no slot beyond the walk is ever in use, so
    // the walk ends a margin of free slots after the highest slot in use.
    size_t used = host->peerCount;
    while (used > 0 && host->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) {
        used -= 1;
    }
    host->peerCount = std::min(allocatedPeers, used + FreeSlotMargin);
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

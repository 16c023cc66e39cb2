#include "RoomServer.h"

#include "platform/core/Log.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/MonotonicClock.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <sys/resource.h>

#include <algorithm>
#include <type_traits>

namespace ruckus {

namespace {

constexpr double TimerIntervalSeconds = 0.05;
/// How long a burst of arrivals may keep the server from flushing.
constexpr double CoalesceSeconds = 0.008;
/// Packets in one cycle that make it a burst (a tick of many clients) rather than a lone message.
constexpr int BurstPackets = 64;
/// How long a burst waits for its next datagram before the flush.
constexpr uint32_t BurstGapMs = 1;
/// The system may cap it lower (net.core.rmem_max, net.core.wmem_max).
constexpr int SocketBufferBytes = 8 * 1024 * 1024;

/// Routes each decoded message of one packet to the server's handler for it.
struct Inbound {
    RoomServer& server;
    ClientSession& session;
    uint64_t& received;

    template <class M>
    void On(M&& message) {
        received += 1;
        if (session.closing) {
            return;
        }
        if constexpr (!std::is_same_v<std::remove_cvref_t<M>, wire::Hello>) {
            if (!session.greeted) {
                server.HandleMalformed(session, wire::FrameProblem{wire::FrameProblem::Kind::BadFields,
                                                                   M::Name, "sent before Hello", 0});
                return;
            }
        }
        server.Handle(session, std::forward<M>(message));
    }
    void OnMalformed(const wire::FrameProblem& problem) { server.HandleMalformed(session, problem); }
};

std::string AddressText(const ENetAddress& address) {
    char host[64] = {};
    if (enet_address_get_host_ip(&address, host, sizeof host) != 0) {
        return "?";
    }
    return fmt::format("{}:{}", host, address.port);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

uint64_t PeakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

} // namespace

RoomServer::RoomServer(ServerOptions options) : options(std::move(options)) {}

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
    // Clients send on the same ticks, so a thousand datagrams can arrive while one flush goes
    // out; the transport's default buffers hold a few hundred and the rest would be lost.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, SocketBufferBytes);
    startTime = Time();
    lastRoomListPush = startTime;
    Log::Info("server", "Listening on {}:{} (protocol {}, {} clients at most, time-out {} s)",
              options.bindAddress, Port(), wire::ProtocolVersion, options.maxClients,
              options.peerTimeoutMs / 1000.0);
    return true;
}

uint16_t RoomServer::Port() const {
    return host != nullptr ? host->address.port : 0;
}

double RoomServer::Time() const {
    return MonotonicClock::Seconds();
}

size_t RoomServer::RoomCount() const {
    size_t count = 0;
    for (const auto& [version, lobby] : lobbies) {
        count += lobby->RoomCount();
    }
    return count;
}

void RoomServer::Service(uint32_t timeoutMs) {
    if (host == nullptr) {
        return;
    }
    ReceiveBurst(timeoutMs);
    const double now = Time();
    if (now - lastTimerRun >= TimerIntervalSeconds) {
        lastTimerRun = now;
        RunKicks(now);
        DropSilentClients(now);
    }
    PushRoomLists(now);
    Flush();
}

void RoomServer::ReceiveBurst(uint32_t timeoutMs) {
    ENetEvent event{};
    int result = enet_host_service(host, &event, timeoutMs);
    const double start = Time();
    int handled = 0;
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
        const uint32_t waitMs = handled >= BurstPackets ? BurstGapMs : 0;
        if (Time() - start > CoalesceSeconds || !SocketReadable(waitMs)) {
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
            relay.BeginPacket(Time());
            Receive(*session, event.packet->data, event.packet->dataLength);
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (auto* session = static_cast<ClientSession*>(event.peer->data)) {
            Disconnect(*session);
        }
        event.peer->data = nullptr;
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void RoomServer::Connect(ENetEvent& event) {
    auto session = std::make_unique<ClientSession>();
    session->peer = event.peer;
    session->id = nextSessionId++;
    session->address = AddressText(event.peer->address);
    session->connectedAt = Time();
    event.peer->data = session.get();
    // The server's own time-out (DropSilentClients) decides; the transport's is only a backstop,
    // so that a few unanswered retransmissions on a lossy link never drop a live client.
    const uint32_t backstopMs = std::max<uint32_t>(options.peerTimeoutMs * 2, 10000);
    enet_peer_timeout(event.peer, 0, backstopMs, backstopMs);
    // Samples are small and few; the transport must not thin them out when round trips vary.
    enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
    Log::Info("server", "Client {} connected from {}", session->id, session->address);
    sessions.emplace(session->id, std::move(session));
}

void RoomServer::Disconnect(ClientSession& session) {
    Log::Info("server", "Client {} ('{}') disconnected", session.id, session.nickName);
    if (session.room != nullptr) {
        LeaveCurrentRoom(session);
    }
    if (session.greeted) {
        Lobby& lobby = LobbyOf(session);
        lobby.RemoveMember(session);
        if (lobby.RoomCount() == 0 && lobby.Members().empty()) {
            lobbies.erase(session.gameVersion);
        }
    }
    relay.Forget(session);
    session.peer->data = nullptr;
    sessions.erase(session.id);
}

void RoomServer::Receive(ClientSession& session, const uint8_t* data, size_t size) {
    Inbound inbound{*this, session, receivedMessages};
    wire::DecodePacket<wire::ToServer>({data, size}, inbound);
}

void RoomServer::HandleMalformed(ClientSession& session, const wire::FrameProblem& problem) {
    malformedMessages += 1;
    session.malformedMessages += 1;
    Log::Warning("server", "Dropped {} from client {} ({}; {} of {} allowed)", problem.Describe(), session.id,
                 session.address, session.malformedMessages, MaxMalformedMessages);
    if (session.malformedMessages >= MaxMalformedMessages) {
        Close(session, "too many malformed messages");
    }
}

void RoomServer::DropSilentClients(double now) {
    const uint32_t limitMs = options.peerTimeoutMs;
    const enet_uint32 transportNow = enet_time_get();
    std::vector<ClientSession*> silent;
    for (const auto& [id, session] : sessions) {
        // Any datagram counts, acknowledgements and the transport's own pings too. A client that
        // has not said Hello yet is still connecting; it gets the transport's longer patience.
        const bool quiet = session->greeted
                               ? ENET_TIME_DIFFERENCE(transportNow, session->peer->lastReceiveTime) > limitMs
                               : now - session->connectedAt > std::max(limitMs, 10000u) / 1000.0;
        if (quiet && !session->closing) {
            silent.push_back(session.get());
        }
    }
    for (ClientSession* session : silent) {
        Log::Info("server", "Client {} ('{}') stopped answering: dropping it", session->id,
                  session->nickName);
        ENetPeer* peer = session->peer;
        Disconnect(*session);
        enet_peer_reset(peer);
    }
}

void RoomServer::Close(ClientSession& session, const std::string& reason) {
    if (session.closing) {
        return;
    }
    Log::Warning("server", "Closing the connection of client {} ({}): {}", session.id, session.address,
                 reason);
    if (session.room != nullptr) {
        LeaveCurrentRoom(session);
    }
    relay.Send(session, wire::Refused{"connection", reason});
    session.closing = true;
    relay.CloseAfterFlush(session);
}

void RoomServer::Flush() {
    if (!relay.HasWaiting()) {
        return;
    }
    for (ClientSession* session : relay.QueueBatches()) {
        enet_peer_disconnect_later(session->peer, 0);
    }
    enet_host_flush(host);
    relay.RecordLatency(Time());
    // The transport's own counters are 32 bits wide; fold them into ours.
    datagramsSent += host->totalSentPackets;
    bytesSent += host->totalSentData;
    host->totalSentPackets = 0;
    host->totalSentData = 0;
}

void RoomServer::Shutdown() {
    if (host == nullptr) {
        return;
    }
    Log::Info("server", "Stopping: {} clients, {} rooms", sessions.size(), RoomCount());
    for (const auto& [id, session] : sessions) {
        enet_peer_disconnect(session->peer, 0);
    }
    enet_host_flush(host);
}

wire::ServerStats RoomServer::Stats() const {
    wire::ServerStats stats;
    stats.uptimeSeconds = Time() - startTime;
    stats.cpuSeconds = CpuSeconds();
    stats.deliveries = relay.Deliveries();
    stats.receivedMessages = receivedMessages;
    stats.datagramsSent = datagramsSent;
    stats.bytesSent = bytesSent;
    stats.malformedMessages = malformedMessages;
    stats.clients = static_cast<uint32_t>(sessions.size());
    stats.rooms = static_cast<uint32_t>(RoomCount());
    stats.peakRooms = static_cast<uint32_t>(peakRooms);
    stats.peakMemoryBytes = PeakMemoryBytes();
    stats.relayMedianMicros = relay.Latency().PercentileMicros(0.5);
    stats.relayP99Micros = relay.Latency().PercentileMicros(0.99);
    return stats;
}

void RoomServer::Handle(ClientSession& session, wire::Hello&& message) {
    if (session.greeted) {
        Log::Info("server", "Ignored a second Hello from client {}", session.id);
        return;
    }
    if (message.protocol != wire::ProtocolVersion) {
        Close(session, fmt::format("protocol {} is not spoken here (this server speaks {})", message.protocol,
                                   wire::ProtocolVersion));
        return;
    }
    session.greeted = true;
    session.gameVersion = std::move(message.gameVersion);
    session.nickName = std::move(message.nickName);
    Log::Info("server", "Client {} is '{}' with game version '{}'", session.id, session.nickName,
              session.gameVersion);
    relay.Send(session, wire::Welcome{Time(), options.peerTimeoutMs / 1000.0 / 6});
}

void RoomServer::Handle(ClientSession& session, wire::Ping&& message) {
    relay.Send(session, wire::Pong{message.clientTime, Time()}, wire::ClockChannel);
}

void RoomServer::Handle(ClientSession& session, wire::StatsRequest&&) {
    relay.Send(session, wire::Stats{Stats()});
}

} // namespace ruckus

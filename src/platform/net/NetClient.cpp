/*
 * Runs one ENet link to a server and turns its messages into client states and events. Service is
 * the pump, to be called regularly: it delivers held messages, reads the network, pings and
 * flushes. Arriving packets are decoded through Inbound into the Handle overloads, while outgoing
 * messages gather in the outbox until Flush. Joining a room may replace the link by one to another
 * server, with a seat token carrying the join across. Handlers can close or replace the link at
 * any point, so the loops test host and peer again after each event.
 */
#include "platform/net/NetClient.h"

#include "platform/core/Log.h"
#include "platform/net/DatagramReader.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/MonotonicClock.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ruckus {

namespace {

/// The clock settles quickly with a burst of pings, then keeps itself fresh.
constexpr int FastPings = 10;
constexpr double FastPingInterval = 0.1;
// Also the upper bound for the keep-alive interval a server may ask for.
constexpr double SlowPingInterval = 1.0;

} // namespace

/// Hands each decoded message to the client's handler for it.
struct NetClient::Inbound {
    NetClient& client;

    template <class M>
    void On(M&& message) {
        using Message = std::remove_cvref_t<M>;
        // The clock keeps running while a scene loads; samples for objects that do not exist yet
        // are worth nothing; everything else waits in order.
        if (client.dispatchHeld && !std::is_same_v<Message, wire::Pong>) {
            if constexpr (!std::is_same_v<Message, wire::StreamRelay>) {
                // The closure owns the message, because the decoder's own is gone by the time it
                // runs. It is mutable so that the message can be moved on to its handler.
                client.held.push_back([&client = client, held = Message(std::forward<M>(message))]() mutable {
                    client.Handle(std::move(held));
                });
            }
            return;
        }
        client.Handle(std::forward<M>(message));
    }
    void OnMalformed(const wire::FrameProblem& problem) { client.Malformed(problem); }
};

NetClient::NetClient(ServerAddress server) : server(std::move(server)) {}

// Tells the server at once without waiting for an answer, and raises no events, unlike CloseLink.
// The peer belongs to the host and goes with it.
NetClient::~NetClient() {
    if (host != nullptr) {
        if (peer != nullptr) {
            enet_peer_disconnect_now(peer, 0);
        }
        enet_host_destroy(host);
    }
}

// Refuses everything until the server's Welcome has arrived; Hello has to go to the outbox
// directly for that reason. True means queued for the next flush, not delivered.
template <class M>
bool NetClient::Send(const M& message, uint8_t channel) {
    if (peer == nullptr || !greeted) {
        return false;
    }
    return outbox.Add(channel, message);
}

// True means only that an attempt has begun. The outcome comes later from Service, as Connected or
// as ConnectionFailed followed by Disconnected.
bool NetClient::Connect(std::string_view version) {
    if (State() != ClientState::Disconnected) {
        Log::Warning("net", "Connect ignored: the client is not disconnected");
        return false;
    }
    if (!EnetLibrary::Ensure()) {
        return false;
    }
    // Checked here because SendHello ignores the outbox's answer, so a version too long to encode
    // would leave the server without a greeting.
    if (version.size() > wire::limit::Name.maxBytes) {
        Log::Error("net", "The game version text is too long");
        return false;
    }
    if (!OpenLink()) {
        return false;
    }
    // What the previous connection left behind is reset before the state changes. The traffic
    // totals are kept and go on counting.
    gameVersion = std::string(version);
    greeted = false;
    malformedMessages = 0;
    acknowledgementsSince = 0;
    closeReason.clear();
    clock.Reset();
    SetState(ClientState::Connecting);
    Log::Info("net", "Connecting to {} with game version '{}'", server.Text(), gameVersion);
    return true;
}

// Resolving the name may block. On failure both host and peer are null, so the caller has nothing
// to release.
bool NetClient::OpenLink() {
    ENetAddress address{};
    address.port = server.port;
    if (enet_address_set_host(&address, server.host.c_str()) != 0) {
        Log::Error("net", "Cannot resolve the server address {}", server.Text());
        return false;
    }
    ENetAddress local{};
    if (!localAddress.empty() && enet_address_set_host_ip(&local, localAddress.c_str()) != 0) {
        Log::Error("net", "'{}' is no local IP address to connect from", localAddress);
        return false;
    }
    // One outgoing peer and no bandwidth limits. Without a local address the system chooses where
    // to connect from.
    host = enet_host_create(localAddress.empty() ? nullptr : &local, 1, wire::ChannelCount, 0, 0);
    if (host == nullptr) {
        Log::Error("net", "Cannot open a socket for the connection");
        return false;
    }
    peer = enet_host_connect(host, &address, wire::ChannelCount, 0);
    if (peer == nullptr) {
        Log::Error("net", "Cannot start a connection to {}", server.Text());
        enet_host_destroy(host);
        host = nullptr;
        return false;
    }
    // The 0 keeps ENet's default retry limit. The shortest time before giving up is capped at 5 s:
    // a timeout of 10000 ms gives 5000 and 10000, one of 3000 ms gives 3000 for both.
    enet_peer_timeout(peer, 0, std::min<uint32_t>(timeoutMs, 5000), timeoutMs);
    return true;
}

// Needs a live host and peer. The state stays Joining throughout, so the game sees the change of
// server as part of its join.
void NetClient::MoveTo(ServerAddress next) {
    // The lobby's link has done its part; the room's server greets this client afresh.
    closedLinks = LinkTraffic();
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(host);
    host = nullptr;
    peer = nullptr;
    greeted = false;
    helloDue = false;
    // Held messages and unsent ones belong to the server being left and must not reach the next
    // link.
    held.clear();
    outbox = PeerOutbox{};
    acknowledgementsSince = 0;
    // The clock is kept: the shards of one server share it, and the answers of a server with
    // another clock replace the old ones at once (see ClockSync).
    Log::Info("net", "Going from {} to {} for the room", server.Text(), next.Text());
    server = std::move(next);
    if (!OpenLink()) {
        seatToken.clear();
        // The state is Joining and not Connecting, so listeners get Disconnected without
        // ConnectionFailed.
        CloseLink("cannot reach the room's server");
    }
}

// Applies to the open link at once and to later ones through OpenLink. Values are limited to
// between half a second and an hour, so 0.1 becomes 500 ms.
void NetClient::SetTimeout(double seconds) {
    timeoutMs = static_cast<uint32_t>(std::clamp(seconds, 0.5, 3600.0) * 1000);
    if (peer != nullptr) {
        enet_peer_timeout(peer, 0, std::min<uint32_t>(timeoutMs, 5000), timeoutMs);
    }
}

// The common end of a link, whoever ended it. Fields and state are settled before the events are
// raised, so a listener finds the client disconnected and may call Connect from its handler.
void NetClient::CloseLink(const std::string& cause) {
    const bool wasConnecting = State() == ClientState::Connecting;
    if (host != nullptr) {
        // The counters live in the host, so they are added up before it is destroyed.
        closedLinks = LinkTraffic();
        enet_host_destroy(host);
    }
    helloDue = false;
    host = nullptr;
    peer = nullptr;
    greeted = false;
    seatToken.clear();
    held.clear();
    ClearRoom();
    SetState(ClientState::Disconnected);
    if (wasConnecting) {
        Log::Warning("net", "Connection to {} failed: {}", server.Text(), cause);
        ConnectionFailed.Raise(cause);
    } else {
        Log::Info("net", "Disconnected from {}: {}", server.Text(), cause);
    }
    Disconnected.Raise(cause);
}

void NetClient::Disconnect() {
    if (State() == ClientState::Disconnected || host == nullptr) {
        return;
    }
    // Leaving Connecting here means that giving up an attempt by choice is not reported as a
    // failed connection.
    SetState(ClientState::Disconnecting);
    // Messages already queued still go out ahead of the disconnect notice.
    Flush();
    enet_peer_disconnect_now(peer, 0);
    CloseLink("disconnected by the game");
}

void NetClient::Service() {
    if (host == nullptr) {
        return;
    }
    // Held messages are older than anything still in the socket, so they go first.
    DispatchHeld();
    const double now = MonotonicClock::Seconds();
    ENetEvent event{};
    if (TransportDue(now)) {
        // The full transport step also sends the pending acknowledgements, so their waiting time
        // starts anew.
        acknowledgementsSince = 0;
        if (peer != nullptr) {
            DatagramReader::AllowHeldAcknowledgements(peer, wire::ServerAcknowledgementHoldSeconds);
        }
        int result = enet_host_service(host, &event, 0);
        // A handler may have closed the link or moved it to a new host; the member is read afresh
        // on each pass for that reason.
        while (result > 0 && host != nullptr) {
            HandleEvent(event);
            result = host != nullptr ? enet_host_service(host, &event, 0) : 0;
        }
    } else {
        // This branch does not call enet_host_service, which would send the acknowledgements on
        // their own. They stay queued for Flush.
        while (host != nullptr && DatagramReader::ReadOne(host, event) > 0) {
            if (event.type != ENET_EVENT_TYPE_NONE) {
                HandleEvent(event);
            }
            // One datagram can carry several packets. This takes the remaining events without
            // touching the network.
            while (host != nullptr && enet_host_check_events(host, &event) > 0) {
                HandleEvent(event);
            }
        }
    }
    // Remembers when the oldest waiting acknowledgement was first seen. Zero stands for none
    // waiting.
    if (peer != nullptr && acknowledgementsSince == 0 && !enet_list_empty(&peer->acknowledgements)) {
        acknowledgementsSince = now;
    }
    // Before the flush, so that a new ping leaves in this same call.
    PingIfDue();
    Flush();
}

// Decides whether Service must run the whole transport step or may just read. Links still being
// set up or closed need it on every call, because their handshake is driven there.
bool NetClient::TransportDue(double now) const {
    if (peer == nullptr || peer->state != ENET_PEER_STATE_CONNECTED || AcknowledgementsDue(now)) {
        return true;
    }
    // The transport's clock is a 32-bit millisecond count that wraps around, so it is compared
    // through ENet's macros and not with plain operators.
    const enet_uint32 transportNow = enet_time_get();
    // A reliable message of this client's is due to be sent again (or the link to be given up),
    // or the server has been quiet so long that the transport would ask whether it is still there.
    return (!enet_list_empty(&peer->sentReliableCommands) &&
            ENET_TIME_GREATER_EQUAL(transportNow, peer->nextTimeout)) ||
           ENET_TIME_DIFFERENCE(transportNow, peer->lastReceiveTime) >= peer->pingInterval;
}

bool NetClient::AcknowledgementsDue(double now) const {
    // The acknowledgements of what arrived wait for the client's next sample to ride in, so a
    // streaming client never sends them alone; one that has not streamed for as long as the hold
    // sends them at once.
    const double hold = wire::ClientAcknowledgementHoldSeconds;
    const bool streaming = now - sampleSent < hold;
    // With nothing waiting the answer is no, however long the client has been silent.
    return acknowledgementsSince > 0 && (!streaming || now - acknowledgementsSince >= hold);
}

void NetClient::Flush() {
    if (host == nullptr || peer == nullptr) {
        return;
    }
    if (!outbox.Empty()) {
        // Queued messages go to the peer first; the test below then sees them as outgoing commands
        // and does not return early.
        outbox.Flush(peer);
    }
    // Acknowledgements alone wait for the next datagram, up to their hold.
    if (enet_list_empty(&peer->outgoingCommands) && !AcknowledgementsDue(MonotonicClock::Seconds())) {
        return;
    }
    DatagramReader::AllowHeldAcknowledgements(peer, wire::ServerAcknowledgementHoldSeconds);
    enet_host_flush(host);
    // The flush sent the waiting acknowledgements along with the rest.
    acknowledgementsSince = 0;
}

// May destroy the host the event came from, so callers must test it before asking for the next
// event.
void NetClient::HandleEvent(ENetEvent& event) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        // Samples are small and few; the transport must not thin them out when round trips vary.
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
        Log::Info("net", "Connected to {}", server.Text());
        // A move to the room's server is one step of a join, no new connection for the game.
        if (seatToken.empty()) {
            Connected.Raise();
        }
        // Remembered even while the greeting is held, so that HoldGreeting can send it on release.
        helloDue = true;
        if (!greetingHeld) {
            SendHello();
        }
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        Inbound inbound{*this};
        wire::DecodePacket<wire::ToClient>({event.packet->data, event.packet->dataLength}, inbound);
        // The transport has already handed the packet over, so it is released here even when one
        // of its messages closed or moved the link.
        enet_packet_destroy(event.packet);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        // ENet has already reset the peer. A reason left by an earlier refusal explains the
        // closing better than the general text.
        peer = nullptr;
        CloseLink(closeReason.empty() ? "the server closed the connection or stopped answering"
                                      : closeReason);
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

// Goes straight to the outbox, since Send refuses until the Welcome that answers this message.
void NetClient::SendHello() {
    helloDue = false;
    outbox.Add(wire::ReliableChannel, wire::Hello{wire::ProtocolVersion, gameVersion, nickName});
}

// Releasing sends the Hello right away if the link came up in the meantime; otherwise the connect
// event sends it. helloDue keeps it to one per link.
void NetClient::HoldGreeting(bool hold) {
    greetingHeld = hold;
    if (!hold && helloDue && peer != nullptr) {
        SendHello();
    }
}

// Releasing delivers nothing by itself; the next Service does, before it reads new messages.
void NetClient::HoldDispatch(bool hold) {
    dispatchHeld = hold;
}

// The conditions are tested before each message, because a handler may hold dispatch again or
// close the link.
void NetClient::DispatchHeld() {
    while (!dispatchHeld && !held.empty() && host != nullptr) {
        // Taken out of the queue before it runs, since its handler may clear the queue.
        const std::function<void()> next = std::move(held.front());
        held.pop_front();
        next();
    }
}

void NetClient::Malformed(const wire::FrameProblem& problem) {
    malformedMessages += 1;
    Log::Warning("net", "Dropped {} from the server ({} of {} allowed)", problem.Describe(),
                 malformedMessages, MaxMalformedMessages);
    // The peer test keeps the closing to one time: the decoder goes on with the rest of the
    // packet, and later bad frames in it are then just counted.
    if (malformedMessages >= MaxMalformedMessages && peer != nullptr) {
        // This call produces no disconnect event, so CloseLink has to be called here.
        enet_peer_disconnect_now(peer, 0);
        peer = nullptr;
        CloseLink("the server sent too many malformed messages");
    }
}

// With a keep-alive of 1 s, the first ten pings come about 0.1 s apart. After that a ping is due 1
// s after the last, but without other traffic it waits until 1.5 s.
void NetClient::PingIfDue() {
    const double now = MonotonicClock::Seconds();
    if (!greeted || now < nextPing) {
        return;
    }
    // Once the clock has settled, a due ping waits (a little) for other traffic to ride along
    // with, so it costs no datagram of its own.
    const bool settling = pingsSent < FastPings;
    if (!settling && outbox.Empty() && now < nextPing + keepAliveSeconds / 2) {
        return;
    }
    outbox.Add(wire::ClockChannel, wire::Ping{now});
    pingsSent += 1;
    // Counted from now and not from the missed due time, so a stall is not followed by a burst of
    // pings.
    nextPing = now + (settling ? std::min(FastPingInterval, keepAliveSeconds) : keepAliveSeconds);
}

double NetClient::Time() {
    return clock.NetworkTime(MonotonicClock::Seconds());
}

// Rounded to the nearest millisecond: a round trip of 0.0426 s gives 43.
int NetClient::PingMs() const {
    return static_cast<int>(std::lround(clock.RoundTrip() * 1000));
}

// ---- Requests ----

bool NetClient::JoinLobby() {
    // The state does not change here but when the server's answer arrives. Asking again from
    // inside the lobby is allowed.
    if (State() != ClientState::ConnectedToMaster && State() != ClientState::JoinedLobby) {
        Log::Warning("net", "JoinLobby ignored: not connected, or in a room");
        return false;
    }
    return Send(wire::JoinLobby{});
}

// More than a test: success moves the client to Joining, which blocks further join requests until
// the server answers. The earlier state is kept so that a failed join can return to it.
bool NetClient::CanEnterRoom(std::string_view request) {
    if (State() != ClientState::ConnectedToMaster && State() != ClientState::JoinedLobby) {
        Log::Warning("net", "{} ignored: not connected, or already in or on the way to a room", request);
        return false;
    }
    stateBeforeJoin = State();
    SetState(ClientState::Joining);
    return true;
}

bool NetClient::JoinRandomRoom(const Properties& expected, uint8_t expectedMaxPlayers) {
    const wire::JoinRandomRoom message{expected, expectedMaxPlayers, AvoidedRooms()};
    return CanEnterRoom(message.Name) && Send(message);
}

bool NetClient::CreateRoom(std::optional<std::string> name, const RoomOptions& options) {
    const wire::CreateRoom message{std::move(name), options};
    return CanEnterRoom(message.Name) && Send(message);
}

bool NetClient::JoinRoom(std::string_view name, std::string_view password) {
    const wire::JoinRoom message{std::string(name), std::string(password)};
    return CanEnterRoom(message.Name) && Send(message);
}

// The client counts as Leaving until the server confirms. Calls from the room are still delivered
// in that time, stream samples are not.
bool NetClient::LeaveRoom() {
    if (State() != ClientState::Joined) {
        Log::Warning("net", "LeaveRoom ignored: not in a room");
        return false;
    }
    SetState(ClientState::Leaving);
    return Send(wire::LeaveRoom{});
}

// Changes nothing locally; the room's properties follow when the server announces them.
bool NetClient::SetRoomProperties(const Properties& properties) {
    if (State() != ClientState::Joined) {
        Log::Warning("net", "Cannot set room properties: not in a room");
        return false;
    }
    if (!Send(wire::SetRoomProperties{properties})) {
        Log::Warning("net", "Cannot set room properties {}: beyond the protocol's bounds",
                     PropertiesText(properties));
        return false;
    }
    return true;
}

// True means that the request was queued. Ownership changes when the server sends OwnerChanged.
bool NetClient::RequestOwnership(int32_t viewId) {
    return State() == ClientState::Joined && Send(wire::RequestOwnership{viewId});
}

bool NetClient::TransferOwnership(int32_t viewId, int32_t newOwner) {
    return State() == ClientState::Joined && Send(wire::TransferOwnership{viewId, newOwner});
}

// Earlier links' totals plus the open host's counters. Ten datagrams holding 1000 bytes count as
// 1280 bytes.
NetClient::Traffic NetClient::LinkTraffic() const {
    if (host == nullptr) {
        return closedLinks;
    }
    // IPv4 and UDP add 28 bytes to every datagram the transport counts.
    constexpr uint64_t DatagramHeaderBytes = 28;
    return Traffic{closedLinks.bytesReceived + host->totalReceivedData +
                       host->totalReceivedPackets * DatagramHeaderBytes,
                   closedLinks.datagramsReceived + host->totalReceivedPackets,
                   closedLinks.bytesSent + host->totalSentData + host->totalSentPackets * DatagramHeaderBytes,
                   closedLinks.datagramsSent + host->totalSentPackets};
}

// Bypasses the codec, its bounds and the greeting check, and sends at once.
void NetClient::SendRawPacket(uint8_t channel, std::span<const uint8_t> bytes) {
    if (peer == nullptr) {
        return;
    }
    // Messages queued earlier keep their place ahead of the raw bytes.
    Flush();
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet once the send succeeds; on failure it is still ours to destroy.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
    }
    enet_host_flush(host);
}

bool NetClient::RequestStats() {
    return Send(wire::StatsRequest{});
}

void NetClient::SendNickName(const std::string& name) {
    Send(wire::SetNickName{name});
}

void NetClient::SendSpawn(const wire::Spawn& message) {
    Send(message);
}

void NetClient::SendDestroy(int32_t viewId) {
    Send(wire::Destroy{viewId});
}

void NetClient::SendCall(const wire::Rpc& message) {
    Send(message);
}

void NetClient::SendSample(const wire::Stream& message) {
    if (Send(message, wire::StreamChannel)) {
        // Noted when the sample was accepted, because AcknowledgementsDue takes a recent sample as
        // a sign that acknowledgements will find a datagram to ride in.
        sampleSent = MonotonicClock::Seconds();
    }
}

// ---- Messages from the server ----

void NetClient::Handle(wire::Welcome&& message) {
    // Set first, because the TakeSeat below goes through Send, which refuses before the greeting.
    greeted = true;
    // NaN would pass through clamp unchanged, hence the separate test. A request for 5 s becomes 1
    // s, one for 0.01 s becomes 0.05 s.
    keepAliveSeconds = std::isfinite(message.keepAliveSeconds)
                           ? std::clamp(message.keepAliveSeconds, 0.05, SlowPingInterval)
                           : SlowPingInterval;
    // Each server's Welcome starts a new burst of pings, the first of them due at once.
    pingsSent = 0;
    nextPing = 0;
    if (!seatToken.empty()) {
        // The exchange empties the token, so it is spent once. The state stays Joining and
        // ConnectedToMaster is not raised.
        Send(wire::TakeSeat{seatOperation, std::exchange(seatToken, {})});
        return;
    }
    SetState(ClientState::ConnectedToMaster);
    Log::Info("net", "Connected to the room server as '{}'", nickName);
    ConnectedToMaster.Raise();
}

void NetClient::Handle(wire::Refused&& message) {
    Log::Warning("net", "The server refused {}: {}", message.request, message.reason);
    if (message.request == "connection") {
        // Kept for the disconnect event that may follow, so that the game hears the real cause.
        closeReason = "refused by the server: " + message.reason;
    }
    RequestRefused.Raise(message.request, message.reason);
}

void NetClient::Handle(wire::Pong&& message) {
    // Sent and received times are on the local clock and the middle one is the server's; together
    // they give the round trip and the offset.
    clock.AddSample(message.clientTime, message.serverTime, MonotonicClock::Seconds());
}

void NetClient::Handle(wire::JoinedLobby&&) {
    // An answer that arrives after a join has begun must not overwrite Joining. The event is
    // raised either way.
    if (State() == ClientState::ConnectedToMaster) {
        SetState(ClientState::JoinedLobby);
    }
    JoinedLobby.Raise();
}

void NetClient::Handle(wire::RoomList&& message) {
    ApplyRoomList(std::move(message.rooms));
}

void NetClient::Handle(wire::JoinFailed&& message) {
    // The state goes back before the event is raised, so a listener may try another room from its
    // handler.
    if (State() == ClientState::Joining) {
        SetState(stateBeforeJoin);
    }
    Log::Info("net", "Join failed: {}", message.message);
    switch (message.operation) {
    case wire::JoinOperation::Random:
        JoinRandomFailed.Raise(message.error, message.message);
        break;
    case wire::JoinOperation::ByName:
        JoinRoomFailed.Raise(message.error, message.message);
        break;
    case wire::JoinOperation::Create:
    case wire::JoinOperation::Count:
        CreateRoomFailed.Raise(message.error, message.message);
        break;
    }
}

// The port is checked before it is narrowed to 16 bits, where 65536 would turn into 0. An empty
// token is refused because the connect event and Welcome recognise a move by its presence.
void NetClient::Handle(wire::SeatPromised&& message) {
    if (State() != ClientState::Joining || message.port == 0 || message.port > 65535 ||
        message.token.empty()) {
        Log::Warning("net", "Ignored a seat on {}:{} that the server offered: not asked for, or no port",
                     message.host, message.port);
        return;
    }
    // Stored before MoveTo, which leaves it in place for the new server's Welcome.
    seatToken = std::move(message.token);
    seatOperation = message.operation;
    // The lobby stays behind: a seat refused there leaves the client connected, not browsing.
    stateBeforeJoin = ClientState::ConnectedToMaster;
    // An empty host stands for the current machine with another port.
    MoveTo(ServerAddress{message.host.empty() ? server.host : message.host,
                         static_cast<uint16_t>(message.port)});
}

void NetClient::Handle(wire::JoinedRoom&& message) {
    Log::Info("net", "In room '{}' as actor {} (master client {})", message.name, message.localActor,
              message.masterActor);
    // Call sequences noted in an earlier room say nothing about the senders in this one.
    callCheck.ForgetAll();
    EnterRoom(message);
}

void NetClient::Handle(wire::LeftRoom&&) {
    // The room is cleared and the state set before either event, so listeners find the client
    // ready for another join.
    ClearRoom();
    SetState(ClientState::ConnectedToMaster);
    LeftRoom.Raise();
    ConnectedToMaster.Raise();
}

void NetClient::Handle(wire::PlayerEntered&& message) {
    ApplyPlayerEntered(message.player);
}

void NetClient::Handle(wire::PlayerLeft&& message) {
    callCheck.Forget(message.actor);
    ApplyPlayerLeft(message.actor);
}

void NetClient::Handle(wire::MasterChanged&& message) {
    ApplyMasterChanged(message.actor);
}

void NetClient::Handle(wire::NickNameChanged&& message) {
    ApplyNickName(message.player);
}

void NetClient::Handle(wire::RoomPropertiesChanged&& message) {
    ApplyRoomProperties(message.properties);
}

void NetClient::Handle(wire::Spawned&& message) {
    ApplySpawned(message.owner, std::move(message.spawn));
}

void NetClient::Handle(wire::Destroyed&& message) {
    ApplyDestroyed(message.viewId);
}

void NetClient::Handle(wire::RpcRelay&& message) {
    // Calls are still taken while Leaving, since the server may relay some before it handles the
    // request.
    if (State() == ClientState::Joined || State() == ClientState::Leaving) {
        // Its own calls come back only when sent via the server; the others' come back whole.
        if (const NetPlayer* local = LocalPlayer();
            local == nullptr || message.sender != local->actorNumber) {
            callCheck.Received(message.sender, message.sequence);
        }
        RpcReceived.Raise(RpcCall{message.sender, message.viewId, std::move(message.method),
                                  std::move(message.args), message.target});
    }
}

void NetClient::Handle(wire::StreamRelay&& message) {
    // Samples arriving outside a joined room are dropped. The message names no sender, so it is
    // derived from the view.
    if (State() == ClientState::Joined) {
        StreamReceived.Raise(
            StreamSample{ActingOwnerOf(message.viewId), message.viewId, std::move(message.payload)});
    }
}

void NetClient::Handle(wire::OwnershipRequested&& message) {
    // Passed on without any change of ownership; the game decides how to answer.
    OwnershipRequested.Raise(message.viewId, message.requester);
}

void NetClient::Handle(wire::OwnerChanged&& message) {
    ApplyOwnerChanged(message.viewId, message.owner);
}

void NetClient::Handle(wire::Stats&& message) {
    StatsReceived.Raise(message.stats);
}

} // namespace ruckus

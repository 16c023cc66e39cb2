#pragma once

#include "platform/net/CallSequenceCheck.h"
#include "platform/net/ClockSync.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/PeerOutbox.h"
#include "platform/net/RoomClient.h"
#include "platform/net/ServerAddress.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace ruckus {

/// The room client over ENet, talking to ruckus-server.
class NetClient final : public RoomClient {
public:
    explicit NetClient(ServerAddress server = {});
    ~NetClient() override;
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    bool Connect(std::string_view gameVersion) override;
    void Disconnect() override;
    void Service() override;
    void Flush() override;
    bool IsOffline() const override { return false; }

    bool JoinLobby() override;
    bool JoinRandomRoom(const Properties& expected, uint8_t expectedMaxPlayers) override;
    bool CreateRoom(std::optional<std::string> name, const RoomOptions& options) override;
    bool JoinRoom(std::string_view name, std::string_view password = {}) override;
    bool LeaveRoom() override;
    bool SetRoomProperties(const Properties& properties) override;
    bool RequestOwnership(int32_t viewId) override;
    bool TransferOwnership(int32_t viewId, int32_t newOwner) override;

    double Time() override;
    int PingMs() const override;

    const ServerAddress& Server() const { return server; }
    /// The local IP address the next connection's socket is bound to; empty (the default): any.
    /// Load tests on one machine spread their clients over the loopback addresses with it.
    void SetLocalAddress(std::string ip) { localAddress = std::move(ip); }
    /// How long the connection may go unanswered before either side gives up.
    void SetTimeout(double seconds);
    /// While held, a new connection opens but does not greet the server (its Hello waits):
    /// for tests and load tools that play a client stuck in its handshake.
    void HoldGreeting(bool hold);
    /// While held, remote calls, spawns and the other room messages wait (in order) until
    /// released, even those later in the packet being read; the connection and the clock keep
    /// running. Stream samples are dropped meanwhile.
    void HoldDispatch(bool hold);
    bool DispatchHeld() const { return dispatchHeld; }

    /// What went over the links of this client, every connection since it was made, datagram
    /// headers (IP and UDP) included.
    struct Traffic {
        uint64_t bytesReceived = 0;
        uint64_t datagramsReceived = 0;
        uint64_t bytesSent = 0;
        uint64_t datagramsSent = 0;
    };
    Traffic LinkTraffic() const;
    /// The remote calls of the others that reached this client, and any lost or out of order.
    const CallSequenceCheck::Counts& CallDelivery() const { return callCheck.Totals(); }

    /// Sends bytes as they are, outside the protocol: for tests of the server's input checks.
    void SendRawPacket(uint8_t channel, std::span<const uint8_t> bytes);

    /// Asks the server for its figures; they arrive as StatsReceived.
    bool RequestStats();
    Event<const wire::ServerStats&> StatsReceived;

private:
    struct Inbound;
    static constexpr int MaxMalformedMessages = 8;

    void SendNickName(const std::string& name) override;
    void SendSpawn(const wire::Spawn& message) override;
    void SendDestroy(int32_t viewId) override;
    void SendCall(const wire::Rpc& message) override;
    void SendSample(const wire::Stream& message) override;

    template <class M>
    bool Send(const M& message, uint8_t channel = wire::ReliableChannel);
    bool CanEnterRoom(std::string_view request);
    void HandleEvent(_ENetEvent& event);
    /// The transport's own service is due: one of its timers, or acknowledgements held too long.
    bool TransportDue(double now) const;
    bool AcknowledgementsDue(double now) const;
    void DispatchHeld();
    void PingIfDue();
    void CloseLink(const std::string& cause);
    void Malformed(const wire::FrameProblem& problem);

    void Handle(wire::Welcome&& message);
    void Handle(wire::Refused&& message);
    void Handle(wire::Pong&& message);
    void Handle(wire::JoinedLobby&& message);
    void Handle(wire::RoomList&& message);
    void Handle(wire::JoinFailed&& message);
    void Handle(wire::JoinedRoom&& message);
    void Handle(wire::LeftRoom&& message);
    void Handle(wire::PlayerEntered&& message);
    void Handle(wire::PlayerLeft&& message);
    void Handle(wire::MasterChanged&& message);
    void Handle(wire::NickNameChanged&& message);
    void Handle(wire::RoomPropertiesChanged&& message);
    void Handle(wire::Spawned&& message);
    void Handle(wire::Destroyed&& message);
    void Handle(wire::RpcRelay&& message);
    void Handle(wire::StreamRelay&& message);
    void Handle(wire::OwnershipRequested&& message);
    void Handle(wire::OwnerChanged&& message);
    void Handle(wire::Stats&& message);
    void Handle(wire::SeatPromised&& message);

    void SendHello();
    /// Opens the transport's link to `server`; false, with a log line, when it cannot start.
    bool OpenLink();
    /// Leaves this server for the room's, where the seat token is presented once greeted.
    void MoveTo(ServerAddress next);

    ServerAddress server;
    std::string localAddress;
    std::string gameVersion;
    _ENetHost* host = nullptr;
    _ENetPeer* peer = nullptr;
    PeerOutbox outbox;
    /// When the acknowledgements waiting for a datagram began to wait; 0: none wait.
    double acknowledgementsSince = 0;
    /// When the client last sent a stream sample.
    double sampleSent = -1e9;
    ClockSync clock;
    uint32_t timeoutMs = 38000;
    bool greeted = false;
    bool greetingHeld = false;
    /// The link is up and its Hello is due.
    bool helloDue = false;
    /// What the connections closed so far carried.
    Traffic closedLinks;
    /// The lobby state to fall back to when a join fails.
    ClientState stateBeforeJoin = ClientState::ConnectedToMaster;
    double nextPing = 0;
    int pingsSent = 0;
    /// How often the server wants to hear from this client at least.
    double keepAliveSeconds = 1;
    bool dispatchHeld = false;
    /// Messages that arrived while dispatch was held, in arrival order.
    std::deque<std::function<void()>> held;
    int malformedMessages = 0;
    std::string closeReason;
    /// The seat this client is on its way to take; empty when it is not moving.
    std::string seatToken;
    wire::JoinOperation seatOperation = wire::JoinOperation::ByName;
    CallSequenceCheck callCheck;
};

} // namespace ruckus

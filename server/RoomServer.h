#pragma once

#include "ClientSession.h"
#include "Lobby.h"
#include "Relay.h"
#include "ServerOptions.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

struct _ENetHost;
struct _ENetEvent;

namespace ruckus {

/// The room server: one ENet host, one thread. Each Service() call handles what has arrived,
/// runs the timers (kicks, room lists) and sends everything the clients are owed in one flush.
class RoomServer {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Opens the socket. False, with a log line, when the address cannot be bound.
    bool Start();
    /// The UDP port the server listens on (the chosen one when the options asked for 0).
    uint16_t Port() const;

    /// Waits up to timeoutMs for traffic, then handles all that arrived. Never blocks longer.
    void Service(uint32_t timeoutMs);
    /// Tells every client goodbye and flushes; the host stays open until destruction.
    void Shutdown();

    /// The network clock: seconds, shared by every room.
    double Time() const;
    wire::ServerStats Stats() const;
    size_t ClientCount() const { return sessions.size(); }
    size_t RoomCount() const;

    // One handler per message a client may send (see wire::ToServer).
    void Handle(ClientSession& session, wire::Hello&& message);
    void Handle(ClientSession& session, wire::Ping&& message);
    void Handle(ClientSession& session, wire::JoinLobby&& message);
    void Handle(ClientSession& session, wire::CreateRoom&& message);
    void Handle(ClientSession& session, wire::JoinRandomRoom&& message);
    void Handle(ClientSession& session, wire::JoinRoom&& message);
    void Handle(ClientSession& session, wire::LeaveRoom&& message);
    void Handle(ClientSession& session, wire::SetNickName&& message);
    void Handle(ClientSession& session, wire::SetRoomProperties&& message);
    void Handle(ClientSession& session, wire::Spawn&& message);
    void Handle(ClientSession& session, wire::Destroy&& message);
    void Handle(ClientSession& session, wire::Rpc&& message);
    void Handle(ClientSession& session, wire::Stream&& message);
    void Handle(ClientSession& session, wire::RequestOwnership&& message);
    void Handle(ClientSession& session, wire::TransferOwnership&& message);
    void Handle(ClientSession& session, wire::StatsRequest&& message);
    void HandleMalformed(ClientSession& session, const wire::FrameProblem& problem);

private:
    static constexpr int MaxMalformedMessages = 8;
    static constexpr int MaxWrongPasswords = 10;

    void HandleEvent(_ENetEvent& event);
    void Connect(_ENetEvent& event);
    void Disconnect(ClientSession& session);
    void Receive(ClientSession& session, const uint8_t* data, size_t size);
    void Close(ClientSession& session, const std::string& reason);
    void Flush();
    /// Handles what arrives until a burst of arrivals is over (see RoomServer.cpp).
    void ReceiveBurst(uint32_t timeoutMs);
    bool SocketReadable(uint32_t waitMs) const;
    void PushRoomLists(double now);
    void RunKicks(double now);
    void DropSilentClients(double now);

    Lobby& LobbyOf(const ClientSession& session);
    /// The session may start a join or creation; otherwise it is told why not.
    bool MayEnterRoom(ClientSession& session, wire::JoinOperation operation);
    void FailJoin(ClientSession& session, wire::JoinOperation operation, wire::JoinError error,
                  std::string message);
    void Enter(ClientSession& session, Room& room, bool created);
    void LeaveCurrentRoom(ClientSession& session);
    /// The session's room when it is in one; otherwise logs that `request` was ignored.
    Room* RoomFor(ClientSession& session, std::string_view request);

    ServerOptions options;
    _ENetHost* host = nullptr;
    Relay relay;
    std::unordered_map<uint64_t, std::unique_ptr<ClientSession>> sessions;
    std::map<std::string, std::unique_ptr<Lobby>, std::less<>> lobbies;
    uint64_t nextSessionId = 1;
    double startTime = 0;
    double lastRoomListPush = 0;
    double lastTimerRun = 0;
    size_t peakRooms = 0;
    uint64_t receivedMessages = 0;
    uint64_t malformedMessages = 0;
    uint64_t datagramsSent = 0;
    uint64_t bytesSent = 0;
};

} // namespace ruckus

#pragma once

#include "AttemptLimiter.h"
#include "ClientSession.h"
#include "Lobby.h"
#include "LocalRoomDirectory.h"
#include "ProcessFigures.h"
#include "Relay.h"
#include "Room.h"
#include "RoomDirectory.h"
#include "ServerLog.h"
#include "ServerOptions.h"
#include "SessionTransport.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/Protocol.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace ruckus {

/// The rooms and their clients, independent of how the clients' links are carried: the lobby,
/// matchmaking, the rooms and their relay, the clock, and the bounds on what each client may
/// cost. A transport reports links opening, packets and links closing, and carries what the
/// service hands it (see SessionTransport). Single-threaded; nothing blocks but the directory.
///
/// The service is one shard of the room directory's: it holds the rooms the directory placed on
/// it, and its lobby places rooms on any shard. A join whose room lives elsewhere is answered
/// with the room's shard and a seat token, which the client brings there.
class RoomService {
public:
    /// A service with a directory of its own, on which it is the only shard.
    /// `clock` gives the network clock in seconds, shared by every room.
    RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock);
    /// A shard of a shared directory; it takes rooms once Register() has been called.
    RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock,
                RoomDirectory& directory);
    /// Leaves the directory: the shard's rooms go from every lobby.
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    /// A link opened from `address` (IP and port; `host` the IP alone). The session lives until
    /// Disconnected() is called for it. None when the address is barred for now (its clients
    /// kept going beyond their budgets): the transport drops the link at once.
    ClientSession* Connect(std::string address, std::string host);
    /// A packet arrived on the session's link at `arrival` (on the transport's stamp clock). False
    /// when it went beyond the session's budget and was dropped unread.
    bool Receive(ClientSession& session, std::span<const uint8_t> packet, double arrival);
    /// Sends the ticks whose every sample is in. The transport calls it after each batch of
    /// datagrams it read, so that the samples of one datagram (a client with many streamed
    /// objects may send several packets of them) all count in the same tick.
    void SendCompleteTicks();
    /// The link is gone: the session leaves its room and lobby and is forgotten. Safe whatever
    /// the session did before (left, was kicked, is closing).
    void Disconnected(ClientSession& session);
    /// Kicks, silent and ungreeted clients, clients over their budgets, the room lists and the
    /// log's counts. Call it often; it does its work at its own pace.
    void RunTimers();
    /// The end of a drain of the socket: rooms whose tick is complete or past its deadline are
    /// sent, and so is every session that no open tick holds.
    void FlushDrained();
    /// Hands what every session is owed to the transport and has it sent, held ticks included.
    void Flush();
    /// When the earliest held tick must go out (transport's stamp clock); infinity when none is.
    double NextTickDeadline() const;
    /// Tells every client goodbye (the transport closes the links).
    void CloseAll(const std::string& reason);
    /// Joins the directory as a shard reached at `where`.
    void Register(const ShardInfo& where);
    /// Hands the figures in to the process's board as shard `index`, and answers requests for
    /// figures with the board's totals.
    void ShareFigures(ProcessFigures& board, size_t index);
    /// Counts the rooms opened with the other shards of the process, for their stream phases.
    void SharePhases(std::atomic<uint64_t>& opened) { roomsMade = &opened; }
    /// The directory's number for this shard; 0 until registered.
    ShardId Shard() const { return shard; }

    double Time() const { return clock(); }
    /// The service's figures and the transport's.
    wire::ServerStats Stats() const;
    size_t ClientCount() const { return sessions.size(); }
    size_t RoomCount() const;
    const ServerOptions& Options() const { return options; }
    ServerLog& Logger() { return log; }

    /// For checks of the service's consistency: every session and every lobby.
    const std::unordered_map<uint64_t, std::unique_ptr<ClientSession>>& Sessions() const { return sessions; }
    const std::map<std::string, std::unique_ptr<Lobby>, std::less<>>& Lobbies() const { return lobbies; }

private:
    struct Inbound;
    RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock,
                std::unique_ptr<LocalRoomDirectory> own, RoomDirectory* shared = nullptr);
    static constexpr int MaxMalformedMessages = 8;
    static constexpr int MaxWrongPasswords = 10;

    template <class M>
    void Dispatch(ClientSession& session, M&& message);
    /// Answers a request refused while its sender's answers are in debt.
    template <class M>
    void AskToWait(ClientSession& session);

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
    void Handle(ClientSession& session, wire::TakeSeat&& message);
    void HandleMalformed(ClientSession& session, const wire::FrameProblem& problem);

    void Close(ClientSession& session, const std::string& reason);
    /// Hands the sessions' messages to the transport, one link at a time, and has them sent.
    void Send(std::span<ClientSession* const> batch);
    /// Sends the room's tick to its receivers and starts the next one.
    void SendTick(Room& room);
    /// Sends the held ticks for which due(tick) holds.
    template <class Due>
    void SendTicksWhere(Due due);
    /// The room's tick holds messages; it goes out when complete or at its deadline.
    void NoteOpenTick(Room& room);
    /// The stream phase of the next room made.
    double NextStreamPhase();
    void PushRoomLists(double now);
    void RunKicks(double now);
    void DropSilentClients(double now);
    void CloseOverloadedClients(double now);

    Lobby& LobbyOf(const ClientSession& session);
    /// The session may start a join or creation; otherwise it is told why not.
    bool MayEnterRoom(ClientSession& session, wire::JoinOperation operation);
    void FailJoin(ClientSession& session, wire::JoinOperation operation, wire::JoinError error,
                  std::string message);
    /// Why a new room's properties would trap quick play; empty when they would not.
    static std::string CheckRoomProperties(const Properties& properties);
    /// Whether a password typed at the room may be checked now (the limits per address and
    /// per room); otherwise the session is told to wait.
    bool MayTryPassword(ClientSession& session, const std::string& room);
    void WrongPassword(ClientSession& session, const std::string& room);
    /// Answers a join with the seat the directory promised: taken here when the room is this
    /// shard's, otherwise sent to the client to take to the room's shard.
    void Place(ClientSession& session, wire::JoinOperation operation, const Seat& seat);
    void TakeSeat(ClientSession& session, wire::JoinOperation operation, const std::string& token);
    /// The claimed room on this shard, opened when it is not yet.
    Room& OpenRoom(Lobby& lobby, const ClaimedSeat& seat);
    void Enter(ClientSession& session, Room& room, bool created);
    /// Takes the session out of its room, if it is in one; the last one out closes it.
    void LeaveCurrentRoom(ClientSession& session);
    /// The session's room when it is in one; otherwise logs that `request` was ignored.
    Room* RoomFor(ClientSession& session, std::string_view request);

    ServerOptions options;
    SessionTransport& transport;
    std::function<double()> clock;
    /// Only a service that shares no directory owns one.
    std::unique_ptr<LocalRoomDirectory> ownDirectory;
    RoomDirectory& directory;
    ShardId shard = 0;
    ServerLog log;
    Relay relay;
    RoomContext roomContext;
    AttemptLimiter addressPasswords;
    /// Wrong passwords typed at each room through this shard's lobby, by game version and name.
    AttemptLimiter roomPasswords;
    /// Addresses whose connections were closed for going beyond their budgets.
    AttemptLimiter overloadedAddresses;
    std::unordered_map<uint64_t, std::unique_ptr<ClientSession>> sessions;
    std::map<std::string, std::unique_ptr<Lobby>, std::less<>> lobbies;
    /// Rooms whose receivers are held for their tick.
    std::vector<Room*> openTicks;
    /// Reused for each batch of sessions sent, so that sending allocates nothing.
    std::vector<ClientSession*> batch;
    uint64_t nextSessionId = 1;
    /// Rooms opened, by this shard or (when shared) by every shard of the process: the rooms of
    /// all shards spread over the stream period together.
    std::atomic<uint64_t> ownRoomsMade{0};
    std::atomic<uint64_t>* roomsMade = &ownRoomsMade;
    double startTime = 0;
    double lastTimerRun = 0;
    double lastSilenceCheck = 0;
    double lastRenewal = 0;
    ProcessFigures* figures = nullptr;
    size_t figuresIndex = 0;
    double lastFigures = 0;
    double lastLogSummary = 0;
    size_t peakRooms = 0;
    uint64_t receivedMessages = 0;
    uint64_t malformedMessages = 0;
    uint64_t droppedFrames = 0;
    uint64_t budgetClosures = 0;
};

} // namespace ruckus

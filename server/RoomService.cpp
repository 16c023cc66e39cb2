/*
 * Admits clients and their packets, runs the housekeeping and sends what rooms and sessions owe. A
 * packet passes the session's byte budget in Receive, is decoded into messages, and each one
 * passes the checks of Dispatch before its handler runs and its answer is charged. Answers gather
 * in the sessions' outboxes until a tick or a flush hands them to the transport. Close only marks
 * a session and lets its last message go out, whereas Disconnected destroys it, so loops over the
 * sessions collect their victims before they disconnect them.
 */
#include "RoomService.h"

#include "platform/net/MessageCodec.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <unistd.h>

namespace ruckus {

namespace {

using Topic = ServerLog::Topic;

// Paces the kicks and the search for overloaded clients to at most 20 runs a second, however often
// RunTimers is called.
constexpr double TimerIntervalSeconds = 0.05;
/// Time-outs are seconds long; looking for silent clients walks every session, so it runs less
/// often than the other timers.
constexpr double SilenceCheckSeconds = 0.25;
/// How often a shard hands its figures in to the process's board.
constexpr double FiguresSeconds = 0.1;

/// What a message costs of its sender's frame budget: most cost one frame; those that make the
/// server build and send much (a room list, a join with the room's cache, its figures) cost more.
template <class M>
constexpr double FrameCost = 1;
// A message without a specialisation costs 1, so one JoinLobby weighs as much as 25 pings. A
// specialisation must stand before the first use of its cost in Dispatch.
template <>
constexpr double FrameCost<wire::JoinLobby> = 25;
template <>
constexpr double FrameCost<wire::StatsRequest> = 25;
template <>
constexpr double FrameCost<wire::CreateRoom> = 10;
template <>
constexpr double FrameCost<wire::JoinRandomRoom> = 10;
template <>
constexpr double FrameCost<wire::JoinRoom> = 10;
template <>
constexpr double FrameCost<wire::TakeSeat> = 10;

/// Requests refused while their sender's answers are in debt: each makes the server send much.
template <class M>
constexpr bool Answered = std::is_same_v<M, wire::JoinLobby> || std::is_same_v<M, wire::StatsRequest> ||
                          std::is_same_v<M, wire::CreateRoom> || std::is_same_v<M, wire::JoinRandomRoom> ||
                          std::is_same_v<M, wire::JoinRoom> || std::is_same_v<M, wire::TakeSeat>;

// Adds user and system time of the whole process, not of one shard. A tv_sec of 2 with a tv_usec
// of 500000 counts as 2.5 seconds.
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
    // Linux gives ru_maxrss in kibibytes, hence the factor.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// Returns 0 when the figure cannot be read, so statistics still go out without it. With pages of
// 4096 bytes, 5000 resident pages give 20480000 bytes.
uint64_t ResidentMemoryBytes() {
    // The second figure of statm is the resident set, in pages.
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    unsigned long long size = 0;
    unsigned long long resident = 0;
    // The total size is read only to get past it to the second figure.
    const int read = std::fscanf(statm, "%llu %llu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

/// Routes each decoded message of one packet to the service.
struct RoomService::Inbound {
    // Both references need to hold only while Receive decodes one packet.
    RoomService& service;
    ClientSession& session;

    // The decoder calls this with the concrete message type, which lets Dispatch pick cost, checks
    // and handler at compile time.
    template <class M>
    void On(M&& message) {
        service.Dispatch(session, std::forward<M>(message));
    }
    void OnMalformed(const wire::FrameProblem& problem) { service.HandleMalformed(session, problem); }
};

// Options and clock are copied, not moved, into the delegated call, because the directory built in
// the same argument list reads them too. The service registers itself at once, as no one else
// shares its directory.
RoomService::RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock)
    : RoomService(options, transport, clock, std::make_unique<LocalRoomDirectory>(options.maxRooms, clock)) {
    Register(ShardInfo{{}, 0, this->options.maxClients});
}

// Does not register: the shard number stays 0 until Register is called.
RoomService::RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock,
                         RoomDirectory& directory)
    : RoomService(std::move(options), transport, std::move(clock), nullptr, &directory) {}

// Exactly one of the two directories is given. The initialisers rely on the member order of the
// header: ownDirectory before the reference that may point into it, and options, clock, log and
// relay before the room context. They read this->options and this->clock because the parameters
// have been moved from by then.
RoomService::RoomService(ServerOptions options, SessionTransport& transport, std::function<double()> clock,
                         std::unique_ptr<LocalRoomDirectory> own, RoomDirectory* shared)
    : options(std::move(options)), transport(transport), clock(std::move(clock)),
      ownDirectory(std::move(own)), directory(shared != nullptr ? *shared : *ownDirectory),
      log(this->options.limits.logLinesPerTopic, this->clock), roomContext{relay,
                                                                           log,
                                                                           this->options.limits,
                                                                           this->options.kickGraceSeconds,
                                                                           this->options.tickDeadlineSeconds,
                                                                           this->clock},
      addressPasswords(this->options.limits.addressPasswords),
      roomPasswords(this->options.limits.roomPasswords),
      overloadedAddresses(this->options.limits.overloadedAddresses) {
    startTime = Time();
    lastTimerRun = startTime;
    lastLogSummary = startTime;
}

RoomService::~RoomService() {
    // Zero means never registered. A directory of the service's own is still alive here, since
    // members are destroyed after this body.
    if (shard != 0) {
        directory.RemoveShard(shard);
    }
}

void RoomService::ShareFigures(ProcessFigures& board, size_t index) {
    figures = &board;
    figuresIndex = index;
    // Published at once, so the board holds this shard's figures before the first timer run. The
    // board is kept by pointer and has to outlive its use here.
    board.Publish(index, Stats());
}

// May be called again: the old entry is removed before a new number is taken, so the shard is
// never listed twice through this service.
void RoomService::Register(const ShardInfo& where) {
    if (shard != 0) {
        directory.RemoveShard(shard);
    }
    shard = directory.AddShard(where);
    lastRenewal = Time();
}

size_t RoomService::RoomCount() const {
    size_t count = 0;
    for (const auto& [version, lobby] : lobbies) {
        count += lobby->RoomCount();
    }
    return count;
}

ClientSession* RoomService::Connect(std::string address, std::string host) {
    // Looked up by the host without its port, because a client that reconnects usually arrives
    // from another port. The limit thus covers all clients behind one IP.
    if (const double wait = overloadedAddresses.WaitSeconds(host, Time()); wait > 0) {
        log.Info(Topic::Connections,
                 "Refused a connection from {}: its clients kept going beyond their budgets "
                 "({:.0f} s to wait)",
                 address, wait);
        return nullptr;
    }
    auto session = std::make_unique<ClientSession>(options.limits, Time());
    // Numbers only count up, so an id in the log never means two different clients of this
    // service.
    session->id = nextSessionId++;
    session->address = std::move(address);
    session->host = std::move(host);
    log.Info(Topic::Connections, "Client {} connected from {}", session->id, session->address);
    // Taken before the pointer is moved into the map. The session stays at the same place on the
    // heap, so the returned pointer holds until Disconnected.
    ClientSession& added = *session;
    sessions.emplace(added.id, std::move(session));
    return &added;
}

// Undoes the session's ties from the outside in: room, lobby, relay, and last the session itself.
void RoomService::Disconnected(ClientSession& session) {
    log.Info(Topic::Connections, "Client {} ('{}') disconnected", session.id, session.nickName);
    LeaveCurrentRoom(session);
    // Before Hello there is no game version, and LobbyOf would create a lobby just to remove
    // nobody from it.
    if (session.greeted) {
        Lobby& lobby = LobbyOf(session);
        lobby.RemoveMember(session);
        // A lobby with neither rooms nor members is dropped, or each game version ever announced
        // would keep one. The reference is dead after the erase.
        if (lobby.RoomCount() == 0 && lobby.Members().empty()) {
            lobbies.erase(session.gameVersion);
        }
    }
    relay.Forget(session);
    // Destroys the session: callers must not touch it, nor the reference passed in, afterwards.
    sessions.erase(session.id);
}

bool RoomService::Receive(ClientSession& session, std::span<const uint8_t> packet, double arrival) {
    if (session.closing) {
        return false;
    }
    const double now = Time();
    // The size is charged before decoding, so a packet beyond the budget costs no parsing.
    if (!session.budget.AdmitPacket(packet.size(), now)) {
        droppedFrames += 1;
        log.Info(Topic::Budgets,
                 "Dropped a packet of {} bytes from client {} ({}): beyond its budget ({} so far)",
                 packet.size(), session.id, session.address, session.budget.Dropped());
        return false;
    }
    // The arrival time frames everything this packet causes, up to EndPacket.
    relay.BeginPacket(arrival);
    Inbound inbound{*this, session};
    wire::DecodePacket<wire::ToServer>(packet, inbound);
    relay.EndPacket();
    return true;
}

template <class M>
void RoomService::Dispatch(ClientSession& session, M&& message) {
    using Message = std::remove_cvref_t<M>;
    receivedMessages += 1;
    // Receive has tested this already, but an earlier message of the same packet may have closed
    // the session since.
    if (session.closing) {
        return;
    }
    // Anything but Hello needs a greeted session, as the game version that chooses the lobby comes
    // with Hello. Violations count as malformed messages and lead to the same closure.
    if constexpr (!std::is_same_v<Message, wire::Hello>) {
        if (!session.greeted) {
            HandleMalformed(session, wire::FrameProblem{wire::FrameProblem::Kind::BadFields, Message::Name,
                                                        "sent before Hello", 0});
            return;
        }
    }
    const double now = Time();
    const ConnectionBudget::Admission admission =
        session.budget.AdmitFrame(FrameCost<Message>, Answered<Message>, now);
    if (admission != ConnectionBudget::Admission::Admitted) {
        droppedFrames += 1;
        log.Info(Topic::Budgets, "Dropped {} from client {} ({}): beyond its budget ({} so far)",
                 Message::Name, session.id, session.address, session.budget.Dropped());
        // A request that waits for its answer gets a short one, so that a client is never left
        // waiting; the frame allowance bounds how many.
        if (admission == ConnectionBudget::Admission::AnswersInDebt) {
            AskToWait<Message>(session);
        }
        return;
    }
    const size_t queuedBefore = session.outbox.PendingBytes();
    Handle(session, std::forward<M>(message));
    // Charges what the handler added to the sender's own outbox: 300 bytes before and 1300 after
    // cost 1000. If the outbox shrank meanwhile, to 100 say, the minimum makes it 100 - 100 = 0
    // instead of an unsigned wrap-around.
    session.budget.ChargeAnswer(
        session.outbox.PendingBytes() - std::min(queuedBefore, session.outbox.PendingBytes()), now);
}

// Answers in the form the client waits for: a failed join for requests that enter a room, and a
// Refused naming the message for the others, such as JoinLobby and StatsRequest.
template <class M>
void RoomService::AskToWait(ClientSession& session) {
    const std::string reason = "The server sent this client much lately: try again in a moment";
    if constexpr (std::is_same_v<M, wire::CreateRoom>) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::TryLater, reason);
    } else if constexpr (std::is_same_v<M, wire::JoinRoom>) {
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::TryLater, reason);
    } else if constexpr (std::is_same_v<M, wire::JoinRandomRoom>) {
        FailJoin(session, wire::JoinOperation::Random, wire::JoinError::TryLater, reason);
    } else if constexpr (std::is_same_v<M, wire::TakeSeat>) {
        // The seat stays promised until it expires; the client may present the token again.
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::TryLater, reason);
    } else {
        relay.Send(session, wire::Refused{std::string(M::Name), reason});
    }
}

void RoomService::HandleMalformed(ClientSession& session, const wire::FrameProblem& problem) {
    malformedMessages += 1;
    session.malformedMessages += 1;
    log.Warning(Topic::Malformed, "Dropped {} from client {} ({}; {} of {} allowed)", problem.Describe(),
                session.id, session.address, session.malformedMessages, MaxMalformedMessages);
    // The count runs for the whole life of the session, so the eighth malformed message closes it
    // even when good ones came between.
    if (session.malformedMessages >= MaxMalformedMessages) {
        Close(session, "too many malformed messages");
    }
}

// Repeated calls do nothing, so a client is told one reason only. The session stays in the map
// until Disconnected, which lets callers go on using it.
void RoomService::Close(ClientSession& session, const std::string& reason) {
    if (session.closing) {
        return;
    }
    log.Warning(Topic::Connections, "Closing the connection of client {} ({}): {}", session.id,
                session.address, reason);
    LeaveCurrentRoom(session);
    // Queued before the close is requested, so the reason goes out ahead of the end of the link.
    relay.Send(session, wire::Refused{"connection", reason});
    session.closing = true;
    relay.CloseAfterFlush(session);
}

void RoomService::CloseAll(const std::string& reason) {
    // Walking the map directly works because Close erases no session.
    for (const auto& [id, session] : sessions) {
        Close(*session, reason);
    }
}

// Each duty keeps its own last run, set to now and not advanced by the interval. After a run at
// 10.00, a call at 10.12 runs the kicks once and the next are due at 10.17, with no catching up.
void RoomService::RunTimers() {
    const double now = Time();
    if (now - lastTimerRun >= TimerIntervalSeconds) {
        lastTimerRun = now;
        RunKicks(now);
        CloseOverloadedClients(now);
    }
    if (now - lastSilenceCheck >= SilenceCheckSeconds) {
        lastSilenceCheck = now;
        DropSilentClients(now);
    }
    if (figures != nullptr && now - lastFigures >= FiguresSeconds) {
        lastFigures = now;
        figures->Publish(figuresIndex, Stats());
    }
    // An unregistered service has nothing to renew; a registered one does so about once a second.
    if (shard != 0 && now - lastRenewal >= 1) {
        lastRenewal = now;
        directory.RenewShard(shard);
    }
    if (now - lastLogSummary >= options.limits.logSummarySeconds) {
        lastLogSummary = now;
        log.Summarise();
    }
    PushRoomLists(now);
}

void RoomService::DropSilentClients(double now) {
    const double limit = options.peerTimeoutMs / 1000.0;
    // Collected first, because Disconnected erases from the map being walked.
    std::vector<ClientSession*> silent;
    for (const auto& [id, session] : sessions) {
        // A client that has not said Hello in a few seconds never will: its slot goes to others.
        const bool quiet = session->greeted ? transport.QuietSeconds(*session) > limit
                                            : now - session->connectedAt > options.limits.helloSeconds;
        // A closing session is left to the transport, which is already ending its link.
        if (quiet && !session->closing) {
            silent.push_back(session.get());
        }
    }
    for (ClientSession* session : silent) {
        log.Info(Topic::Connections, "Client {} ('{}') {}: dropping it", session->id, session->nickName,
                 session->greeted ? "stopped answering" : "never said Hello");
        // The transport lets go of the link while the session still exists; Disconnected then
        // destroys it.
        transport.Drop(*session);
        Disconnected(*session);
    }
}

void RoomService::CloseOverloadedClients(double now) {
    std::vector<ClientSession*> overloaded;
    std::vector<ClientSession*> unread;
    for (const auto& [id, session] : sessions) {
        if (session->closing) {
            continue;
        }
        // The backlog is tested first, so a client that both floods and does not read lands in one
        // list only and is dropped without a farewell.
        if (transport.BacklogBytes(*session) > options.limits.backlogBytes) {
            unread.push_back(session.get());
        } else if (session->budget.KeepsExceeding(now)) {
            overloaded.push_back(session.get());
        }
    }
    for (ClientSession* session : overloaded) {
        budgetClosures += 1;
        // A flooder that just connects again would cost as much: its address waits a while.
        overloadedAddresses.Failed(session->host, now);
        // Close leaves the session in place, so the pointers gathered in the unread list stay
        // valid for the loop below.
        Close(*session, "it keeps sending more than the server takes");
    }
    // Telling it why would only queue more for a client that reads nothing.
    for (ClientSession* session : unread) {
        budgetClosures += 1;
        overloadedAddresses.Failed(session->host, now);
        log.Warning(Topic::Connections, "Dropping client {} ({}): it does not read what it is sent",
                    session->id, session->address);
        transport.Drop(*session);
        Disconnected(*session);
    }
}

void RoomService::Send(std::span<ClientSession* const> sessions) {
    // One link at a time, each stamped as it goes out: a delivery's wait ends with its own send.
    for (ClientSession* session : sessions) {
        transport.Deliver(*session);
        // The close is requested between handing over the last messages and sending them, so they
        // still go out.
        if (session->closeAfterFlush) {
            transport.CloseAfterDelivery(*session);
        }
        transport.SendDelivered();
        relay.RecordLatency(*session, transport.StampSeconds());
    }
}

// Lists each room once, however many messages its open tick takes in.
void RoomService::NoteOpenTick(Room& room) {
    if (room.Tick().Open() && std::find(openTicks.begin(), openTicks.end(), &room) == openTicks.end()) {
        openTicks.push_back(&room);
    }
}

// Gathers the members with something to send, ends the tick, and only then sends. The shared batch
// is overwritten by each call, so a batch has to be sent before the next is built.
void RoomService::SendTick(Room& room) {
    batch.clear();
    for (const auto& [actor, member] : room.Members()) {
        if (relay.Taken(*member)) {
            batch.push_back(member);
        }
    }
    room.Tick().End(room.Members());
    // Taking the room off the list is what lets the loops in Flush and SendTicksWhere come to an
    // end.
    std::erase(openTicks, &room);
    Send(batch);
}

template <class Due>
void RoomService::SendTicksWhere(Due due) {
    for (size_t index = 0; index < openTicks.size();) {
        // SendTick erases the entry, so the next one slides into this index: with rooms A, B and C
        // and only B due, C is checked at index 1 again. The index moves on only when nothing was
        // sent.
        if (due(openTicks[index]->Tick())) {
            SendTick(*openTicks[index]);
        } else {
            index += 1;
        }
    }
}

void RoomService::SendCompleteTicks() {
    SendTicksWhere([](const RoomTick& tick) { return tick.Complete(); });
}

void RoomService::FlushDrained() {
    // Deadlines lie on the transport's stamp clock, so they are compared with that and not with
    // Time().
    const double now = transport.StampSeconds();
    SendTicksWhere([now](const RoomTick& tick) { return tick.Complete() || tick.Deadline() <= now; });
    // Sessions for which the test is true are held back: their room's tick is still open and will
    // carry their messages.
    relay.TakeWaiting(batch, [](const ClientSession& session) {
        return session.room != nullptr && session.room->Tick().Open();
    });
    Send(batch);
}

void RoomService::Flush() {
    // Sends held ticks whether complete or not, from the back, where removal shifts no other
    // entry.
    while (!openTicks.empty()) {
        SendTick(*openTicks.back());
    }
    relay.TakeWaiting(batch, [](const ClientSession&) { return false; });
    Send(batch);
}

double RoomService::NextTickDeadline() const {
    // Infinity is the starting value, so a caller with no open tick sees no deadline at all.
    double earliest = std::numeric_limits<double>::infinity();
    for (const Room* room : openTicks) {
        earliest = std::min(earliest, room->Tick().Deadline());
    }
    return earliest;
}

// Mixes two scopes: CPU time and memory are the whole process's, while clients, rooms and message
// counts are this shard's. The transport adds its own figures last.
wire::ServerStats RoomService::Stats() const {
    wire::ServerStats stats;
    stats.uptimeSeconds = Time() - startTime;
    stats.cpuSeconds = CpuSeconds();
    stats.deliveries = relay.Deliveries();
    stats.receivedMessages = receivedMessages;
    stats.malformedMessages = malformedMessages;
    stats.clients = static_cast<uint32_t>(sessions.size());
    stats.rooms = static_cast<uint32_t>(RoomCount());
    stats.peakRooms = static_cast<uint32_t>(peakRooms);
    stats.peakMemoryBytes = PeakMemoryBytes();
    stats.residentMemoryBytes = ResidentMemoryBytes();
    stats.relayMedianMicros = relay.Latency().PercentileMicros(0.5);
    stats.relayP99Micros = relay.Latency().PercentileMicros(0.99);
    stats.relayLatencyCounts = relay.Latency().Counts();
    stats.droppedFrames = droppedFrames + roomContext.droppedRelays;
    stats.budgetClosures = budgetClosures;
    stats.logLinesLeftOut = log.LeftOut();
    transport.AddFigures(stats);
    return stats;
}

void RoomService::Handle(ClientSession& session, wire::Hello&& message) {
    // A second Hello must not change the game version, since the session's lobby is found by it
    // from here on.
    if (session.greeted) {
        log.Info(Topic::Refusals, "Ignored a second Hello from client {}", session.id);
        return;
    }
    // Checked before greeted is set, so a client with another protocol never gets a lobby.
    if (message.protocol != wire::ProtocolVersion) {
        Close(session, fmt::format("protocol {} is not spoken here (this server speaks {})", message.protocol,
                                   wire::ProtocolVersion));
        return;
    }
    session.greeted = true;
    session.gameVersion = std::move(message.gameVersion);
    session.nickName = std::move(message.nickName);
    log.Info(Topic::Connections, "Client {} is '{}' with game version '{}'", session.id, session.nickName,
             session.gameVersion);
    // The second value is a sixth of the time-out in seconds: 12000 ms gives 12, and then 2.
    relay.Send(session, wire::Welcome{Time(), options.peerTimeoutMs / 1000.0 / 6});
}

void RoomService::Handle(ClientSession& session, wire::Ping&& message) {
    // The client's own time goes back unchanged beside the server's, so the client can tell which
    // moment the answer belongs to.
    relay.Send(session, wire::Pong{message.clientTime, Time()}, wire::ClockChannel);
}

void RoomService::Handle(ClientSession& session, wire::StatsRequest&&) {
    if (figures == nullptr) {
        relay.Send(session, wire::Stats{Stats()});
        return;
    }
    // Published just before the total is taken, so this shard's part is fresh; the others count as
    // they last published.
    figures->Publish(figuresIndex, Stats());
    relay.Send(session, wire::Stats{figures->Total()});
}

} // namespace ruckus

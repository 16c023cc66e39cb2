// The lobby, matchmaking and the in-room requests of RoomService.

#include "RoomService.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

using Topic = ServerLog::Topic;

// Answers the lobby, join and in-room messages of clients. A join has two steps: the directory
// first grants a seat, then Place refuses, takes the seat on this shard, or sends the client to
// the shard that holds it, where a TakeSeat message presents the token. TakeSeat claims the token,
// has the room opened in the lobby of that game version if need be, and Enter moves the session
// from lobby to room. The directory keeps its own record of seats and settings, so departures,
// failed entries and changed settings are reported back to it. PushRoomLists and RunKicks act by
// the clock instead.
std::string_view OperationText(wire::JoinOperation operation) {
    switch (operation) {
    case wire::JoinOperation::Random:
        return "random join";
    case wire::JoinOperation::ByName:
        return "join";
    case wire::JoinOperation::Create:
        return "room creation";
    // Count is no operation; it shares the plain "join" with values outside the enum.
    case wire::JoinOperation::Count:
        break;
    }
    return "join";
}

/// Why a "mode" or "map" property would not name one of the game's; empty when it does.
std::string CheckNumbered(const Properties& properties, std::string_view key, int32_t count) {
    const auto found = properties.find(key);
    // A missing key passes here, because CheckRoomProperties has already made sure that both keys
    // are present or neither.
    if (found == properties.end()) {
        return {};
    }
    const auto* number = std::get_if<int32_t>(&found->second);
    // The variant must hold an int32_t, so text or another number type is refused as well. With a
    // count of 3, the value 2 passes and 3 is answered with "from 0 to 2, not 3".
    if (number == nullptr || *number < 0 || *number >= count) {
        return fmt::format("'{}' must be a whole number from 0 to {}, not {}", key, count - 1,
                           NetValueText(found->second));
    }
    return {};
}

} // namespace

// Clients of different game versions never share a lobby; the first session of a version creates
// it. The unique_ptr keeps the returned reference valid when the map grows.
Lobby& RoomService::LobbyOf(const ClientSession& session) {
    auto found = lobbies.find(session.gameVersion);
    if (found == lobbies.end()) {
        found = lobbies
                    .emplace(session.gameVersion,
                             std::make_unique<Lobby>(session.gameVersion, options.limits, log, directory))
                    .first;
    }
    return *found->second;
}

double RoomService::NextStreamPhase() {
    // Steps of the golden ratio's fraction keep the phases of however many rooms are open spread
    // nearly evenly over the period, so the rooms' ticks reach the server one after the other.
    constexpr double Step = 0.6180339887498949;
    // fetch_add returns the count before the increase: counts 0, 1, 2 and 3 give the phases 0,
    // 0.618, 0.236 and 0.854. The result stays in the range from 0 up to 1.
    const double phase = static_cast<double>(roomsMade->fetch_add(1)) * Step;
    return phase - std::floor(phase);
}

// The log line comes first because the message is then moved into the answer. The operation
// travels back with the error, so the client can tell which request failed.
void RoomService::FailJoin(ClientSession& session, wire::JoinOperation operation, wire::JoinError error,
                           std::string message) {
    log.Info(Topic::Refusals, "Refused the {} of client {} ('{}'): {}", OperationText(operation), session.id,
             session.nickName, message);
    relay.Send(session, wire::JoinFailed{operation, error, std::move(message)});
}

// Sends the refusal itself, so a caller just returns on false. Every path into a room starts here,
// which keeps a session in one room at most.
bool RoomService::MayEnterRoom(ClientSession& session, wire::JoinOperation operation) {
    if (session.room != nullptr) {
        FailJoin(session, operation, wire::JoinError::AlreadyInRoom, "Already in a room");
        return false;
    }
    return true;
}

// Leaving the lobby's member list first ends the room list pushes to this session, since
// PushRoomLists serves the lobby's members only.
void RoomService::Enter(ClientSession& session, Room& room, bool created) {
    LobbyOf(session).RemoveMember(session);
    room.Join(session, created);
}

void RoomService::LeaveCurrentRoom(ClientSession& session) {
    // The pointer is kept in a local because the room is still needed after the session has left
    // it.
    Room* room = session.room;
    if (room == nullptr) {
        return;
    }
    room->Leave(session);
    directory.Leave(session.gameVersion, room->Name());
    if (room->IsEmpty()) {
        // The lobby owns the room, so the pointer must go from openTicks, and the name into the
        // log, before Remove gives the room up. Otherwise openTicks would keep a pointer to a room
        // that is gone.
        std::erase(openTicks, room);
        log.Info(Topic::Rooms, "Room '{}' closed: nobody is left", room->Name());
        LobbyOf(session).Remove(*room);
    }
}

// Returns null when the client is in no room. The request is then only logged, without an answer,
// and the caller must do nothing more.
Room* RoomService::RoomFor(ClientSession& session, std::string_view request) {
    if (session.room == nullptr) {
        log.Info(Topic::Refusals, "Ignored {} from client {}: not in a room", request, session.id);
    }
    return session.room;
}

std::string RoomService::CheckRoomProperties(const Properties& properties) {
    // Quick play joins a room by its mode and loads the scene of its map: a room with one and
    // not the other, or with a number the game does not know, would trap every quick player.
    if (properties.contains(wire::ModeKey) != properties.contains(wire::MapKey)) {
        return fmt::format("a room has both '{}' and '{}' or neither", wire::ModeKey, wire::MapKey);
    }
    // The mode's problem is reported first; the map is checked only when the mode is fine.
    std::string problem = CheckNumbered(properties, wire::ModeKey, wire::ModeCount);
    return problem.empty() ? CheckNumbered(properties, wire::MapKey, wire::MapCount) : problem;
}

void RoomService::Handle(ClientSession& session, wire::JoinLobby&&) {
    if (session.room != nullptr) {
        log.Info(Topic::Refusals, "Ignored JoinLobby from client {}: in a room", session.id);
        return;
    }
    Lobby& lobby = LobbyOf(session);
    // The session becomes a member before it gets its first full list, so later changes reach it
    // through PushRoomLists.
    lobby.AddMember(session);
    relay.Send(session, wire::JoinedLobby{});
    relay.Send(session, wire::ReliableChannel, lobby.ListFrame());
}

void RoomService::Handle(ClientSession& session, wire::CreateRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Create)) {
        return;
    }
    // A reference on purpose: the changes below, to the password and the player limit, must be in
    // the settings that go to the directory.
    wire::RoomSettings& settings = message.settings;
    std::string password;
    if (const auto pass = settings.properties.find(PasswordKey); pass != settings.properties.end()) {
        const auto* text = std::get_if<std::string>(&pass->second);
        if (text == nullptr) {
            FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                     "The password is no text");
            return;
        }
        // The password stays in the directory: it is neither a property nor listed anywhere.
        password = *text;
        // The text pointer looks into this entry, so the copy has to come before the erase. The
        // erase in turn comes before Create, so that the directory gets the settings without the
        // password among the properties.
        settings.properties.erase(pass);
    }
    const std::string problem = CheckRoomProperties(settings.properties);
    if (!problem.empty()) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                 "Bad room properties: " + problem);
    } else if (message.name && message.name->empty()) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                 "A room needs a name");
    } else {
        // A limit of 0 in the request becomes 255 before the directory or a room sees it.
        if (settings.maxPlayers == 0) {
            settings.maxPlayers = 255;
        }
        // A request without a name passes an empty string on; since an empty name was refused
        // above, the empty string can only mean that the client gave none.
        Place(session, wire::JoinOperation::Create,
              directory.Create(session.gameVersion, message.name.value_or(std::string()), settings, password,
                               shard));
    }
}

void RoomService::Handle(ClientSession& session, wire::JoinRandomRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Random)) {
        return;
    }
    Place(session, wire::JoinOperation::Random,
          directory.JoinRandom(session.gameVersion, message.expected, message.expectedMaxPlayers,
                               message.excluded));
}

bool RoomService::MayTryPassword(ClientSession& session, const std::string& room) {
    const double now = Time();
    // Two limits apply, one for the address and one for the room within its game version, and the
    // longer wait counts. Waits of 0 and 2.3 seconds refuse the join and tell the client 3 s.
    const double wait = std::max(addressPasswords.WaitSeconds(session.host, now),
                                 roomPasswords.WaitSeconds(session.gameVersion + '/' + room, now));
    if (wait <= 0) {
        return true;
    }
    // Not even checked: a guesser learns nothing while it waits.
    FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::TryLater,
             fmt::format("Too many wrong passwords: try again in {} s", std::ceil(wait)));
    // A try during the wait counts like a wrong password, so a client that keeps asking is closed
    // at MaxWrongPasswords.
    session.wrongPasswords += 1;
    if (session.wrongPasswords >= MaxWrongPasswords) {
        Close(session, "too many wrong passwords");
    }
    return false;
}

// Charges the address, the room and the session, so reconnecting resets neither of the first two.
// The room's key must be built just as in MayTryPassword, or its wait would never apply.
void RoomService::WrongPassword(ClientSession& session, const std::string& room) {
    const double now = Time();
    addressPasswords.Failed(session.host, now);
    roomPasswords.Failed(session.gameVersion + '/' + room, now);
    session.wrongPasswords += 1;
    if (session.wrongPasswords >= MaxWrongPasswords) {
        Close(session, "too many wrong passwords");
    }
}

void RoomService::Handle(ClientSession& session, wire::JoinRoom&& message) {
    // The order matters: a client that is already in a room is turned away before its attempt can
    // count against the password limits.
    if (!MayEnterRoom(session, wire::JoinOperation::ByName) || !MayTryPassword(session, message.name)) {
        return;
    }
    const Seat seat = directory.Join(session.gameVersion, message.name, message.password);
    // Place sends the refusal before WrongPassword may close the connection. An empty error never
    // equals WrongPassword, so a granted seat skips the count.
    Place(session, wire::JoinOperation::ByName, seat);
    if (seat.error == wire::JoinError::WrongPassword) {
        WrongPassword(session, message.name);
    }
}

void RoomService::Handle(ClientSession& session, wire::TakeSeat&& message) {
    // The operation comes from the client's message and labels the answer, as this shard did not
    // see the original request.
    if (MayEnterRoom(session, message.operation)) {
        TakeSeat(session, message.operation, message.token);
    }
}

// Takes the directory's verdict for all three kinds of join. A seat on another shard is not
// claimed here: the client gets host, port and token and has to present the token there.
void RoomService::Place(ClientSession& session, wire::JoinOperation operation, const Seat& seat) {
    if (seat.error) {
        FailJoin(session, operation, *seat.error, seat.message);
    } else if (seat.shard == shard) {
        TakeSeat(session, operation, seat.token);
    } else {
        log.Info(Topic::Rooms, "Client {} ('{}') goes to shard {} ({}:{}) for room '{}'", session.id,
                 session.nickName, seat.shard, seat.where.host, seat.where.port, seat.room);
        relay.Send(session, wire::SeatPromised{operation, seat.where.host, seat.where.port, seat.token});
    }
}

void RoomService::TakeSeat(ClientSession& session, wire::JoinOperation operation, const std::string& token) {
    const std::optional<ClaimedSeat> seat = directory.Claim(shard, token);
    if (!seat) {
        log.Warning(Topic::Refusals,
                    "Refused the seat token of client {} ({}): unknown, used already, expired or "
                    "another shard's",
                    session.id, session.address);
        FailJoin(session, operation, wire::JoinError::NoSuchRoom, "The seat is not valid (any more)");
        // Tokens cannot be guessed; a client that keeps trying is up to no good.
        session.wrongPasswords += 1;
        if (session.wrongPasswords >= MaxWrongPasswords) {
            Close(session, "too many wrong seat tokens");
        }
        return;
    }
    if (seat->gameVersion != session.gameVersion) {
        // From the claim on, the directory counts this seat as taken, so each refusal below must
        // give it back. The seat's own game version is used, since the room is recorded under that
        // one and not under the session's.
        directory.Leave(seat->gameVersion, seat->room);
        FailJoin(session, operation, wire::JoinError::InvalidRequest, "The seat is for another game version");
        return;
    }
    Lobby& lobby = LobbyOf(session);
    Room& room = OpenRoom(lobby, *seat);
    // Checked again after the directory's grant, because the room itself has the last word on its
    // places.
    if (room.IsFull()) {
        directory.Leave(seat->gameVersion, seat->room);
        FailJoin(session, operation, wire::JoinError::RoomFull, "Game full");
        return;
    }
    Enter(session, room, seat->created);
}

// The directory knows a room before it exists here; the first claimed seat opens it with the
// settings the seat carries, and later seats find it by name.
Room& RoomService::OpenRoom(Lobby& lobby, const ClaimedSeat& seat) {
    if (Room* room = lobby.Find(seat.room)) {
        return *room;
    }
    const wire::RoomSettings& settings = seat.settings;
    log.Info(Topic::Rooms, "Room '{}' opens (game version '{}', {} players at most, {}, {}{}, properties {})",
             seat.room, seat.gameVersion, settings.maxPlayers, settings.isVisible ? "visible" : "hidden",
             settings.isOpen ? "open" : "closed", seat.isLocked ? ", locked" : "",
             PropertiesText(settings.properties));
    Room& room =
        lobby.Add(std::make_unique<Room>(seat.room, settings, seat.isLocked, NextStreamPhase(), roomContext));
    // Taken after Add, so that the new room is included in the peak.
    peakRooms = std::max(peakRooms, RoomCount());
    return room;
}

void RoomService::Handle(ClientSession& session, wire::LeaveRoom&&) {
    if (RoomFor(session, wire::LeaveRoom::Name) == nullptr) {
        return;
    }
    LeaveCurrentRoom(session);
    relay.Send(session, wire::LeftRoom{});
}

void RoomService::Handle(ClientSession& session, wire::SetNickName&& message) {
    if (session.room != nullptr) {
        // Inside a room the change goes through the room instead of straight into the session.
        session.room->SetNickName(session, message.nickName);
    } else {
        session.nickName = std::move(message.nickName);
    }
}

void RoomService::Handle(ClientSession& session, wire::SetRoomProperties&& message) {
    if (Room* room = RoomFor(session, wire::SetRoomProperties::Name)) {
        room->SetProperties(session, std::move(message));
        // The directory picks rooms for joins from its own copy of the settings, so it is told
        // whenever the room reports a change.
        if (room->TakeSettingsChange()) {
            directory.Update(session.gameVersion, room->Name(), room->Settings());
        }
    }
}

void RoomService::Handle(ClientSession& session, wire::Spawn&& message) {
    if (Room* room = RoomFor(session, wire::Spawn::Name)) {
        room->Spawn(session, std::move(message));
    }
}

void RoomService::Handle(ClientSession& session, wire::Destroy&& message) {
    if (Room* room = RoomFor(session, wire::Destroy::Name)) {
        room->Destroy(session, message.viewId);
    }
}

void RoomService::Handle(ClientSession& session, wire::Rpc&& message) {
    // The transport is reliable and ordered; a gap here means calls lost on the client's way out
    // (or dropped here, beyond the client's budget).
    if (message.sequence != 0) {
        // Number 0 marks a call without numbering, and a last number of 0 means none has come yet,
        // so the first numbered call may start anywhere. After call 7, call 8 is fine and call 10
        // is logged.
        if (session.lastCallNumber != 0 && message.sequence != session.lastCallNumber + 1) {
            log.Warning(Topic::Refusals, "Calls of client {} never arrived: call {} came after call {}",
                        session.id, message.sequence, session.lastCallNumber);
        }
        // Moves on even after a gap, so one loss is logged once and not again with every later
        // call.
        session.lastCallNumber = message.sequence;
    }
    if (Room* room = RoomFor(session, wire::Rpc::Name)) {
        room->Call(session, std::move(message));
    }
}

void RoomService::Handle(ClientSession& session, wire::Stream&& message) {
    // Samples may still be on their way after a leave; that is no news worth a log line.
    if (session.room != nullptr) {
        session.room->Stream(session, std::move(message));
        // Comes after Stream, because the sample just handed over may be what opened the room's
        // tick.
        NoteOpenTick(*session.room);
    }
}

void RoomService::Handle(ClientSession& session, wire::RequestOwnership&& message) {
    if (Room* room = RoomFor(session, wire::RequestOwnership::Name)) {
        room->RequestOwnership(session, message.viewId);
    }
}

void RoomService::Handle(ClientSession& session, wire::TransferOwnership&& message) {
    if (Room* room = RoomFor(session, wire::TransferOwnership::Name)) {
        room->TransferOwnership(session, message);
    }
}

void RoomService::PushRoomLists(double now) {
    for (const auto& [version, lobby] : lobbies) {
        if (lobby->Members().empty()) {
            continue;
        }
        // A long list that keeps changing goes out less often, so the lobby costs each member a
        // bounded rate.
        const double spacing =
            std::max(options.roomListIntervalSeconds,
                     static_cast<double>(lobby->ListBytes()) / options.limits.roomListBytesPerSecond);
        // TakeListChange is asked only once the spacing has passed; asked earlier, it could use up
        // a change that is not sent yet.
        if (now - lobby->LastPush() < spacing || !lobby->TakeListChange()) {
            continue;
        }
        lobby->SetLastPush(now);
        const std::span<const uint8_t> frame = lobby->ListFrame();
        for (ClientSession* member : lobby->Members()) {
            relay.Send(*member, wire::ReliableChannel, frame);
        }
    }
}

void RoomService::RunKicks(double now) {
    // Gathered first and removed afterwards, since LeaveCurrentRoom may take an emptied room out
    // of the very list these loops walk.
    std::vector<ClientSession*> overdue;
    for (const auto& [version, lobby] : lobbies) {
        for (const auto& room : lobby->Rooms()) {
            const std::vector<ClientSession*> kicked = room->OverdueKicks(now);
            overdue.insert(overdue.end(), kicked.begin(), kicked.end());
        }
    }
    for (ClientSession* session : overdue) {
        if (session->room == nullptr) {
            continue;
        }
        log.Info(Topic::Rooms, "Client {} ('{}') was kicked and has not left: removing it from the room",
                 session->id, session->nickName);
        LeaveCurrentRoom(*session);
        relay.Send(*session, wire::LeftRoom{});
    }
}

} // namespace ruckus

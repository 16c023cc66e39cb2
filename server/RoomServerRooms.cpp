// The lobby, matchmaking and the in-room requests of RoomServer.

#include "RoomServer.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace ruckus {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at an
// operation added later. Count, and a value outside the enumeration, fall through to the plain
// "join" below.
std::string_view OperationText(wire::JoinOperation operation) {
    switch (operation) {
    case wire::JoinOperation::Random:
        return "random join";
    case wire::JoinOperation::ByName:
        return "join";
    case wire::JoinOperation::Create:
        return "room creation";
    case wire::JoinOperation::Count:
        break;
    }
    return "join";
}

} // namespace

// Finds the lobby by the session's game version and makes it on first use, so clients of different
// versions never meet in matchmaking. The lobby lives behind a unique_ptr: the reference returned
// stays valid while other lobbies are added.
Lobby& RoomServer::LobbyOf(const ClientSession& session) {
    auto found = lobbies.find(session.gameVersion);
    if (found == lobbies.end()) {
        found = lobbies.emplace(session.gameVersion, std::make_unique<Lobby>(session.gameVersion)).first;
    }
    return *found->second;
}

void RoomServer::FailJoin(ClientSession& session, wire::JoinOperation operation, wire::JoinError error,
                          std::string message) {
    Log::Info("server", "Refused the {} of client {} ('{}'): {}", OperationText(operation), session.id,
              session.nickName, message);
    // The message is moved away here, so the log line that prints it has to come first.
    relay.Send(session, wire::JoinFailed{operation, error, std::move(message)});
}

// The join and creation handlers call this before anything else: a session holds one room pointer
// and must leave that room before it enters another.
bool RoomServer::MayEnterRoom(ClientSession& session, wire::JoinOperation operation) {
    if (session.room != nullptr) {
        FailJoin(session, operation, wire::JoinError::AlreadyInRoom, "Already in a room");
        return false;
    }
    return true;
}

// Both creation and joining end here. The session leaves the lobby's members first, so
// PushRoomLists sends it no more lists while it plays.
void RoomServer::Enter(ClientSession& session, Room& room, bool created) {
    LobbyOf(session).RemoveMember(session);
    room.Join(session, created);
}

// The session must be in a room, as the pointer is used unchecked: the LeaveRoom handler tests it
// first, and RunKicks passes only sessions that a room reported.
void RoomServer::LeaveCurrentRoom(ClientSession& session) {
    // Kept in a local, so that the room can still be reached once the session has left it.
    Room* room = session.room;
    room->Leave(session);
    if (room->IsEmpty()) {
        Log::Info("server", "Room '{}' closed: nobody is left", room->Name());
        // The lobby owns the room, so neither the room nor its name may be used after this.
        LobbyOf(session).Remove(*room);
    }
}

// Returns null after logging, so a handler can use the result as its condition and needs no
// failure branch of its own.
Room* RoomServer::RoomFor(ClientSession& session, std::string_view request) {
    if (session.room == nullptr) {
        Log::Info("server", "Ignored {} from client {}: not in a room", request, session.id);
    }
    return session.room;
}

void RoomServer::Handle(ClientSession& session, wire::JoinLobby&&) {
    if (session.room != nullptr) {
        Log::Info("server", "Ignored JoinLobby from client {}: in a room", session.id);
        return;
    }
    Lobby& lobby = LobbyOf(session);
    // Membership is what makes later list changes reach this client. The full list sent below
    // gives it the state those pushes build on.
    lobby.AddMember(session);
    relay.Send(session, wire::JoinedLobby{});
    relay.Send(session, lobby.BuildList());
}

// Settles the name and password first, then runs the checks as one chain, so a refused creation
// gets exactly one answer and leaves no room behind.
void RoomServer::Handle(ClientSession& session, wire::CreateRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Create)) {
        return;
    }
    Lobby& lobby = LobbyOf(session);
    // A missing name gets a generated one, while a name sent as an empty string is kept and
    // refused further down.
    const std::string name = message.name ? *message.name : lobby.UniqueRoomName();
    wire::RoomSettings& settings = message.settings;
    std::string password;
    if (const auto pass = settings.properties.find(PasswordKey); pass != settings.properties.end()) {
        const auto* text = std::get_if<std::string>(&pass->second);
        if (text == nullptr) {
            FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                     "The password is no text");
            return;
        }
        // The password stays on the server: it is neither a property nor listed anywhere.
        password = *text;
        // The text was copied out just above because erasing the property destroys the string it
        // points to.
        settings.properties.erase(pass);
    }
    if (RoomCount() >= options.maxRooms) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::ServerFull, "The server is full");
    } else if (name.empty()) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                 "A room needs a name");
    } else if (lobby.Find(name) != nullptr) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::NameTaken,
                 "A room with that name exists already");
    } else {
        // Zero is replaced before the room is made and logged: a request for 0 opens a room for
        // 255 players, a request for 8 keeps 8.
        if (settings.maxPlayers == 0) {
            settings.maxPlayers = 255;
        }
        // Logged before the room is built, since settings and password are moved into it. The
        // password itself shows only as "locked".
        Log::Info("server",
                  "Room '{}' opens (game version '{}', {} players at most, {}, {}{}, properties {})", name,
                  session.gameVersion, settings.maxPlayers, settings.isVisible ? "visible" : "hidden",
                  settings.isOpen ? "open" : "closed", password.empty() ? "" : ", locked",
                  PropertiesText(settings.properties));
        Room& room = lobby.Add(std::make_unique<Room>(name, std::move(settings), std::move(password), relay,
                                                      options.kickGraceSeconds));
        // Counted after the room was added, so it is included: with a peak of 3 and 3 rooms open,
        // this one raises the peak to 4.
        peakRooms = std::max(peakRooms, RoomCount());
        Enter(session, room, true);
    }
}

void RoomServer::Handle(ClientSession& session, wire::JoinRandomRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Random)) {
        return;
    }
    // Null means that no room fits both the expected properties and the player limit. The client
    // is told so, and no room is opened in its place.
    Room* room = LobbyOf(session).FindRandom(message.expected, message.expectedMaxPlayers);
    if (room == nullptr) {
        FailJoin(session, wire::JoinOperation::Random, wire::JoinError::NoMatch,
                 fmt::format("No open room matches {} with {} players at most",
                             PropertiesText(message.expected), message.expectedMaxPlayers));
        return;
    }
    Enter(session, *room, false);
}

// The order of the checks decides which error a client sees. A full or closed room is reported
// before the password is looked at, so a wrong password is counted only where it was the last
// obstacle.
void RoomServer::Handle(ClientSession& session, wire::JoinRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::ByName)) {
        return;
    }
    Room* room = LobbyOf(session).Find(message.name);
    if (room == nullptr) {
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::NoSuchRoom, "Game does not exist");
    } else if (room->IsFull()) {
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::RoomFull, "Game full");
    } else if (!room->IsOpen()) {
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::RoomClosed, "Game closed");
    } else if (room->IsLocked() && !room->CheckPassword(message.password)) {
        // The count belongs to the session, not to the room: wrong tries at several rooms add up,
        // and a correct one does not reset it here.
        session.wrongPasswords += 1;
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::WrongPassword, "Wrong password");
        if (session.wrongPasswords >= MaxWrongPasswords) {
            Close(session, "too many wrong passwords");
        }
    } else {
        Enter(session, *room, false);
    }
}

void RoomServer::Handle(ClientSession& session, wire::LeaveRoom&&) {
    if (RoomFor(session, wire::LeaveRoom::Name) == nullptr) {
        return;
    }
    // The room is left before the confirmation is queued, so LeftRoom is sent only once the
    // server's own state agrees.
    LeaveCurrentRoom(session);
    relay.Send(session, wire::LeftRoom{});
}

void RoomServer::Handle(ClientSession& session, wire::SetNickName&& message) {
    // Inside a room the change goes through the room, which has other members to consider.
    // Outside, the name is only a field of the session.
    if (session.room != nullptr) {
        session.room->SetNickName(session, message.nickName);
    } else {
        session.nickName = std::move(message.nickName);
    }
}

void RoomServer::Handle(ClientSession& session, wire::SetRoomProperties&& message) {
    if (Room* room = RoomFor(session, wire::SetRoomProperties::Name)) {
        room->SetProperties(session, std::move(message));
    }
}

void RoomServer::Handle(ClientSession& session, wire::Spawn&& message) {
    if (Room* room = RoomFor(session, wire::Spawn::Name)) {
        room->Spawn(session, std::move(message));
    }
}

void RoomServer::Handle(ClientSession& session, wire::Destroy&& message) {
    if (Room* room = RoomFor(session, wire::Destroy::Name)) {
        room->Destroy(session, message.viewId);
    }
}

void RoomServer::Handle(ClientSession& session, wire::Rpc&& message) {
    // The transport is reliable and ordered; a gap here means calls lost on the client's way out.
    if (message.sequence != 0) {
        // The first numbered call only sets the starting point. After call 7, call 8 passes
        // silently, while call 10 logs a warning that 8 and 9 are missing. The late call is still
        // carried out.
        if (session.lastCallNumber != 0 && message.sequence != session.lastCallNumber + 1) {
            Log::Warning("server", "Calls of client {} never arrived: call {} came after call {}", session.id,
                         message.sequence, session.lastCallNumber);
        }
        // Stored before the room is looked up, so calls ignored outside a room still count and
        // leave no false gap behind them. A sequence of 0 skips the whole check.
        session.lastCallNumber = message.sequence;
    }
    if (Room* room = RoomFor(session, wire::Rpc::Name)) {
        room->Call(session, std::move(message), Time());
    }
}

void RoomServer::Handle(ClientSession& session, wire::Stream&& message) {
    // Samples may still be on their way after a leave; that is no news worth a log line.
    if (session.room != nullptr) {
        session.room->Stream(session, std::move(message));
    }
}

void RoomServer::Handle(ClientSession& session, wire::RequestOwnership&& message) {
    if (Room* room = RoomFor(session, wire::RequestOwnership::Name)) {
        room->RequestOwnership(session, message.viewId);
    }
}

void RoomServer::Handle(ClientSession& session, wire::TransferOwnership&& message) {
    if (Room* room = RoomFor(session, wire::TransferOwnership::Name)) {
        room->TransferOwnership(session, message);
    }
}

void RoomServer::PushRoomLists(double now) {
    // One interval covers all lobbies: changes made within it are gathered into a single list per
    // lobby.
    if (now - lastRoomListPush < options.roomListIntervalSeconds) {
        return;
    }
    lastRoomListPush = now;
    for (const auto& [version, lobby] : lobbies) {
        // The member test comes first, so a lobby with nobody in it is not asked for its change at
        // all.
        if (lobby->Members().empty() || !lobby->TakeListChange()) {
            continue;
        }
        // Encoded once per lobby; each member is sent the same bytes.
        const std::span<const uint8_t> frame = relay.Frame(lobby->BuildList());
        for (ClientSession* member : lobby->Members()) {
            relay.Send(*member, wire::ReliableChannel, frame);
        }
    }
}

void RoomServer::RunKicks(double now) {
    // Collected before anyone is removed, because LeaveCurrentRoom may close a room and so change
    // the very containers walked here.
    std::vector<ClientSession*> overdue;
    for (const auto& [version, lobby] : lobbies) {
        for (const auto& room : lobby->Rooms()) {
            const std::vector<ClientSession*> kicked = room->OverdueKicks(now);
            overdue.insert(overdue.end(), kicked.begin(), kicked.end());
        }
    }
    for (ClientSession* session : overdue) {
        Log::Info("server", "Client {} ('{}') was kicked and has not left: removing it from the room",
                  session->id, session->nickName);
        LeaveCurrentRoom(*session);
        relay.Send(*session, wire::LeftRoom{});
    }
}

} // namespace ruckus

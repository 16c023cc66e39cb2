// The lobby, matchmaking and the in-room requests of RoomService.

#include "RoomService.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

using Topic = ServerLog::Topic;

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

/// Why a "mode" or "map" property would not name one of the game's; empty when it does.
std::string CheckNumbered(const Properties& properties, std::string_view key, int32_t count) {
    const auto found = properties.find(key);
    if (found == properties.end()) {
        return {};
    }
    const auto* number = std::get_if<int32_t>(&found->second);
    if (number == nullptr || *number < 0 || *number >= count) {
        return fmt::format("'{}' must be a whole number from 0 to {}, not {}", key, count - 1,
                           NetValueText(found->second));
    }
    return {};
}

} // namespace

Lobby& RoomService::LobbyOf(const ClientSession& session) {
    auto found = lobbies.find(session.gameVersion);
    if (found == lobbies.end()) {
        found = lobbies
                    .emplace(session.gameVersion,
                             std::make_unique<Lobby>(session.gameVersion, options.limits, log))
                    .first;
    }
    return *found->second;
}

double RoomService::NextStreamPhase() {
    // Steps of the golden ratio's fraction keep the phases of however many rooms are open spread
    // nearly evenly over the period, so the rooms' ticks reach the server one after the other.
    constexpr double Step = 0.6180339887498949;
    const double phase = static_cast<double>(roomsMade) * Step;
    roomsMade += 1;
    return phase - std::floor(phase);
}

void RoomService::FailJoin(ClientSession& session, wire::JoinOperation operation, wire::JoinError error,
                           std::string message) {
    log.Info(Topic::Refusals, "Refused the {} of client {} ('{}'): {}", OperationText(operation), session.id,
             session.nickName, message);
    relay.Send(session, wire::JoinFailed{operation, error, std::move(message)});
}

bool RoomService::MayEnterRoom(ClientSession& session, wire::JoinOperation operation) {
    if (session.room != nullptr) {
        FailJoin(session, operation, wire::JoinError::AlreadyInRoom, "Already in a room");
        return false;
    }
    return true;
}

void RoomService::Enter(ClientSession& session, Room& room, bool created) {
    LobbyOf(session).RemoveMember(session);
    room.Join(session, created);
}

void RoomService::LeaveCurrentRoom(ClientSession& session) {
    Room* room = session.room;
    if (room == nullptr) {
        return;
    }
    room->Leave(session);
    if (room->IsEmpty()) {
        std::erase(openTicks, room);
        log.Info(Topic::Rooms, "Room '{}' closed: nobody is left", room->Name());
        LobbyOf(session).Remove(*room);
    }
}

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
    std::string problem = CheckNumbered(properties, wire::ModeKey, wire::ModeCount);
    return problem.empty() ? CheckNumbered(properties, wire::MapKey, wire::MapCount) : problem;
}

void RoomService::Handle(ClientSession& session, wire::JoinLobby&&) {
    if (session.room != nullptr) {
        log.Info(Topic::Refusals, "Ignored JoinLobby from client {}: in a room", session.id);
        return;
    }
    Lobby& lobby = LobbyOf(session);
    lobby.AddMember(session);
    relay.Send(session, wire::JoinedLobby{});
    relay.Send(session, wire::ReliableChannel, lobby.ListFrame());
}

void RoomService::Handle(ClientSession& session, wire::CreateRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Create)) {
        return;
    }
    Lobby& lobby = LobbyOf(session);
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
        settings.properties.erase(pass);
    }
    const std::string problem = CheckRoomProperties(settings.properties);
    if (!problem.empty()) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                 "Bad room properties: " + problem);
    } else if (RoomCount() >= options.maxRooms) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::ServerFull, "The server is full");
    } else if (name.empty()) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::InvalidRequest,
                 "A room needs a name");
    } else if (lobby.Find(name) != nullptr) {
        FailJoin(session, wire::JoinOperation::Create, wire::JoinError::NameTaken,
                 "A room with that name exists already");
    } else {
        if (settings.maxPlayers == 0) {
            settings.maxPlayers = 255;
        }
        log.Info(Topic::Rooms,
                 "Room '{}' opens (game version '{}', {} players at most, {}, {}{}, properties {})", name,
                 session.gameVersion, settings.maxPlayers, settings.isVisible ? "visible" : "hidden",
                 settings.isOpen ? "open" : "closed", password.empty() ? "" : ", locked",
                 PropertiesText(settings.properties));
        Room& room = lobby.Add(std::make_unique<Room>(name, std::move(settings), std::move(password),
                                                      NextStreamPhase(), roomContext));
        peakRooms = std::max(peakRooms, RoomCount());
        Enter(session, room, true);
    }
}

void RoomService::Handle(ClientSession& session, wire::JoinRandomRoom&& message) {
    if (!MayEnterRoom(session, wire::JoinOperation::Random)) {
        return;
    }
    Room* room = LobbyOf(session).FindRandom(message.expected, message.expectedMaxPlayers, message.excluded);
    if (room == nullptr) {
        FailJoin(session, wire::JoinOperation::Random, wire::JoinError::NoMatch,
                 fmt::format("No open room matches {} with {} players at most",
                             PropertiesText(message.expected), message.expectedMaxPlayers));
        return;
    }
    Enter(session, *room, false);
}

bool RoomService::PasswordAdmits(ClientSession& session, Room& room, const std::string& typed) {
    const double now = Time();
    const double wait =
        std::max(addressPasswords.WaitSeconds(session.host, now), room.PasswordAttempts().WaitSeconds(now));
    if (wait > 0) {
        // Not even checked: a guesser learns nothing while it waits.
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::TryLater,
                 fmt::format("Too many wrong passwords: try again in {} s", std::ceil(wait)));
    } else if (room.CheckPassword(typed)) {
        return true;
    } else {
        addressPasswords.Failed(session.host, now);
        room.PasswordAttempts().Failed(options.limits.roomPasswords, now);
        FailJoin(session, wire::JoinOperation::ByName, wire::JoinError::WrongPassword, "Wrong password");
    }
    session.wrongPasswords += 1;
    if (session.wrongPasswords >= MaxWrongPasswords) {
        Close(session, "too many wrong passwords");
    }
    return false;
}

void RoomService::Handle(ClientSession& session, wire::JoinRoom&& message) {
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
    } else if (!room->IsLocked() || PasswordAdmits(session, *room, message.password)) {
        Enter(session, *room, false);
    }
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
        session.room->SetNickName(session, message.nickName);
    } else {
        session.nickName = std::move(message.nickName);
    }
}

void RoomService::Handle(ClientSession& session, wire::SetRoomProperties&& message) {
    if (Room* room = RoomFor(session, wire::SetRoomProperties::Name)) {
        room->SetProperties(session, std::move(message));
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
        if (session.lastCallNumber != 0 && message.sequence != session.lastCallNumber + 1) {
            log.Warning(Topic::Refusals, "Calls of client {} never arrived: call {} came after call {}",
                        session.id, message.sequence, session.lastCallNumber);
        }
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
                     static_cast<double>(lobby->ListFrame().size()) / options.limits.roomListBytesPerSecond);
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

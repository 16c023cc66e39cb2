#include "Lobby.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

Lobby::Lobby(std::string gameVersion) : gameVersion(std::move(gameVersion)) {}

Room* Lobby::Find(std::string_view name) const {
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [name](const auto& room) { return room->Name() == name; });
    return found != rooms.end() ? found->get() : nullptr;
}

Room* Lobby::FindRandom(const Properties& expected, uint8_t expectedMaxPlayers) const {
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) {
        return room->MatchesRandomJoin(expected, expectedMaxPlayers);
    });
    return found != rooms.end() ? found->get() : nullptr;
}

Room& Lobby::Add(std::unique_ptr<Room> room) {
    listChanged = true;
    return *rooms.emplace_back(std::move(room));
}

void Lobby::Remove(Room& room) {
    listChanged = true;
    std::erase_if(rooms, [&room](const auto& entry) { return entry.get() == &room; });
}

std::string Lobby::UniqueRoomName() {
    for (;;) {
        std::string name = fmt::format("{:016x}", names());
        if (Find(name) == nullptr) {
            return name;
        }
    }
}

void Lobby::AddMember(ClientSession& session) {
    if (!session.inLobby) {
        session.inLobby = true;
        members.push_back(&session);
    }
}

void Lobby::RemoveMember(ClientSession& session) {
    if (session.inLobby) {
        session.inLobby = false;
        std::erase(members, &session);
    }
}

bool Lobby::TakeListChange() {
    bool changed = std::exchange(listChanged, false);
    for (const auto& room : rooms) {
        changed = room->TakeListingChange() || changed;
    }
    return changed;
}

wire::RoomList Lobby::BuildList() const {
    wire::RoomList list;
    for (const auto& room : rooms) {
        if (room->IsVisible() && list.rooms.size() < wire::limit::Rooms.maxCount) {
            list.rooms.push_back(room->Listing());
        }
    }
    return list;
}

} // namespace ruckus

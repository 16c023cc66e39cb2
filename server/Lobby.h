#pragma once

#include "ClientSession.h"
#include "Room.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// The rooms of one game version and the clients that browse them. Clients of different
/// versions never meet: each version has a lobby of its own.
class Lobby {
public:
    explicit Lobby(std::string gameVersion);

    const std::string& GameVersion() const { return gameVersion; }

    Room* Find(std::string_view name) const;
    /// The oldest room that fits a random join.
    Room* FindRandom(const Properties& expected, uint8_t expectedMaxPlayers) const;
    Room& Add(std::unique_ptr<Room> room);
    void Remove(Room& room);
    /// A name no room of this lobby has.
    std::string UniqueRoomName();
    size_t RoomCount() const { return rooms.size(); }
    const std::vector<std::unique_ptr<Room>>& Rooms() const { return rooms; }

    void AddMember(ClientSession& session);
    void RemoveMember(ClientSession& session);
    const std::vector<ClientSession*>& Members() const { return members; }

    /// Whether the list the members saw is out of date; clears the mark.
    bool TakeListChange();
    wire::RoomList BuildList() const;

private:
    std::string gameVersion;
    /// In creation order, which is the order random joins fill them in.
    std::vector<std::unique_ptr<Room>> rooms;
    std::vector<ClientSession*> members;
    bool listChanged = false;
    std::mt19937_64 names{std::random_device{}()};
};

} // namespace ruckus

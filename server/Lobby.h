#pragma once

#include "ClientSession.h"
#include "Room.h"
#include "ServerLimits.h"
#include "ServerLog.h"

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// The rooms of one game version and the clients that browse them. Clients of different
/// versions never meet: each version has a lobby of its own.
class Lobby {
public:
    Lobby(std::string gameVersion, const ServerLimits& limits, ServerLog& log);

    const std::string& GameVersion() const { return gameVersion; }

    Room* Find(std::string_view name) const;
    /// The oldest room that fits a random join and is not one of `excluded`.
    Room* FindRandom(const Properties& expected, uint8_t expectedMaxPlayers,
                     const std::vector<std::string>& excluded) const;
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
    /// The framed room list: the visible rooms in creation order, as many as fit into the
    /// list's bound. Built again only after a change was taken.
    std::span<const uint8_t> ListFrame();
    /// When the list last went out to the members.
    double LastPush() const { return lastPush; }
    void SetLastPush(double now) { lastPush = now; }

private:
    wire::RoomList BuildList();

    std::string gameVersion;
    const ServerLimits& limits;
    ServerLog& log;
    /// In creation order, which is the order random joins fill them in.
    std::vector<std::unique_ptr<Room>> rooms;
    std::vector<ClientSession*> members;
    bool listChanged = false;
    std::vector<uint8_t> listFrame;
    bool listFrameValid = false;
    double lastPush = 0;
    std::mt19937_64 names{std::random_device{}()};
};

} // namespace ruckus

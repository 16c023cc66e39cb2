#pragma once

#include "ClientSession.h"
#include "Room.h"
#include "RoomDirectory.h"
#include "ServerLimits.h"
#include "ServerLog.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// One game version on this server: the rooms it holds and the clients that browse the rooms of
/// every server sharing the directory. Clients of different versions never meet: each version
/// has a lobby of its own.
class Lobby {
public:
    Lobby(std::string gameVersion, const ServerLimits& limits, ServerLog& log,
          const RoomDirectory& directory);

    const std::string& GameVersion() const { return gameVersion; }

    /// The room of that name, when this server holds it.
    Room* Find(std::string_view name) const;
    Room& Add(std::unique_ptr<Room> room);
    void Remove(Room& room);
    size_t RoomCount() const { return rooms.size(); }
    /// The rooms this server holds, in the order they opened.
    const std::vector<std::unique_ptr<Room>>& Rooms() const { return rooms; }

    void AddMember(ClientSession& session);
    void RemoveMember(ClientSession& session);
    const std::vector<ClientSession*>& Members() const { return members; }

    /// Whether the directory's rooms changed since the members were last sent the list; clears
    /// the mark.
    bool TakeListChange();
    /// The framed room list: the visible rooms of the directory in creation order, as many as
    /// fit into the list's bound. Built again only when the directory changed.
    std::span<const uint8_t> ListFrame();
    /// The size of the list last built, without building it again.
    size_t ListBytes() const { return listFrame.size(); }
    /// When the list last went out to the members.
    double LastPush() const { return lastPush; }
    void SetLastPush(double now) { lastPush = now; }

private:
    wire::RoomList BuildList() const;
    /// The room as the list shows it: the listed keys only (those with short values).
    wire::RoomInfo Listing(const DirectoryRoom& room) const;

    std::string gameVersion;
    const ServerLimits& limits;
    ServerLog& log;
    const RoomDirectory& directory;
    std::vector<std::unique_ptr<Room>> rooms;
    std::vector<ClientSession*> members;
    /// The directory's change count when the members were last sent the list, and when the
    /// frame was built.
    uint64_t pushedChanges = 0;
    uint64_t frameChanges = 0;
    std::vector<uint8_t> listFrame;
    bool listFrameValid = false;
    double lastPush = 0;
};

} // namespace ruckus

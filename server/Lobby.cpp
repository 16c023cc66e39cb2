/*
 * Holds the rooms and browsing clients of one game version and prepares the room list for them.
 * The list comes from the shared directory, not from `rooms`: BuildList filters and bounds it, and
 * ListFrame keeps the encoded result until the directory's change count moves. TakeListChange
 * compares the same count with a mark of its own, so asking whether to push and rebuilding the
 * frame don't disturb each other.
 */
#include "Lobby.h"

#include "platform/net/MessageCodec.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

Lobby::Lobby(std::string gameVersion, const ServerLimits& limits, ServerLog& log,
             const RoomDirectory& directory)
    : gameVersion(std::move(gameVersion)), limits(limits), log(log), directory(directory) {}

Room* Lobby::Find(std::string_view name) const {
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [name](const auto& room) { return room->Name() == name; });
    return found != rooms.end() ? found->get() : nullptr;
}

Room& Lobby::Add(std::unique_ptr<Room> room) {
    return *rooms.emplace_back(std::move(room));
}

void Lobby::Remove(Room& room) {
    std::erase_if(rooms, [&room](const auto& entry) { return entry.get() == &room; });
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
    const uint64_t changes = directory.ListChanges(gameVersion);
    // Stores the new count while comparing the old one, so several changes between two calls give
    // one true, and the call after it gives false.
    return std::exchange(pushedChanges, changes) != changes;
}

wire::RoomInfo Lobby::Listing(const DirectoryRoom& room) const {
    wire::RoomInfo info;
    info.name = room.name;
    info.playerCount = room.players;
    info.maxPlayers = room.settings.maxPlayers;
    info.isOpen = room.settings.isOpen;
    info.isLocked = room.isLocked;
    for (const std::string& key : room.settings.listedKeys) {
        const auto found = room.settings.properties.find(key);
        if (found == room.settings.properties.end()) {
            continue;
        }
        const auto* text = std::get_if<std::string>(&found->second);
        // The length bound applies to text only, and a longer text is left out whole, not cut.
        if (text == nullptr || text->size() <= limits.listedValueBytes) {
            info.properties.insert(*found);
        }
    }
    return info;
}

wire::RoomList Lobby::BuildList() const {
    wire::RoomList list;
    size_t bytes = 0;
    size_t left = 0;
    std::vector<uint8_t> scratch;
    for (const DirectoryRoom& room : directory.List(gameVersion)) {
        if (!room.settings.isVisible) {
            continue;
        }
        wire::RoomInfo info = Listing(room);
        scratch.clear();
        WireWriter writer(scratch);
        wire::Codec<wire::RoomInfo>::Encode(writer, info, {});
        // Skips this room but keeps looking: with 1000 bytes allowed and 950 used, a room of 80 is
        // left out while a later one of 40 still fits.
        if (bytes + scratch.size() > limits.roomListBytes ||
            list.rooms.size() >= wire::limit::Rooms.maxCount) {
            left += 1;
            continue;
        }
        bytes += scratch.size();
        list.rooms.push_back(std::move(info));
    }
    if (left > 0) {
        log.Info(ServerLog::Topic::Rooms,
                 "The room list of game version '{}' leaves out {} rooms: it holds {} bytes at most",
                 gameVersion, left, limits.roomListBytes);
    }
    return list;
}

std::span<const uint8_t> Lobby::ListFrame() {
    const uint64_t changes = directory.ListChanges(gameVersion);
    // The flag forces the first build even when the change count is 0, the value frameChanges
    // starts with.
    if (!listFrameValid || changes != frameChanges) {
        // Read before the list: a change made meanwhile shows up in the next build.
        frameChanges = changes;
        listFrame.clear();
        wire::AppendFrame(listFrame, BuildList());
        listFrameValid = true;
    }
    // Refers to listFrame's memory, so it holds only until the next rebuild.
    return listFrame;
}

} // namespace ruckus

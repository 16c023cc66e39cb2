#include "Lobby.h"

#include "platform/net/MessageCodec.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

Lobby::Lobby(std::string gameVersion, const ServerLimits& limits, ServerLog& log)
    : gameVersion(std::move(gameVersion)), limits(limits), log(log) {}

Room* Lobby::Find(std::string_view name) const {
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [name](const auto& room) { return room->Name() == name; });
    return found != rooms.end() ? found->get() : nullptr;
}

Room* Lobby::FindRandom(const Properties& expected, uint8_t expectedMaxPlayers,
                        const std::vector<std::string>& excluded) const {
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) {
        return room->MatchesRandomJoin(expected, expectedMaxPlayers) &&
               std::find(excluded.begin(), excluded.end(), room->Name()) == excluded.end();
    });
    return found != rooms.end() ? found->get() : nullptr;
}

Room& Lobby::Add(std::unique_ptr<Room> room) {
    listChanged = true;
    listFrameValid = false;
    return *rooms.emplace_back(std::move(room));
}

void Lobby::Remove(Room& room) {
    listChanged = true;
    listFrameValid = false;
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
    if (changed) {
        listFrameValid = false;
    }
    return changed;
}

wire::RoomList Lobby::BuildList() {
    wire::RoomList list;
    size_t bytes = 0;
    size_t left = 0;
    std::vector<uint8_t> scratch;
    for (const auto& room : rooms) {
        if (!room->IsVisible()) {
            continue;
        }
        wire::RoomInfo info = room->Listing();
        scratch.clear();
        WireWriter writer(scratch);
        wire::Codec<wire::RoomInfo>::Encode(writer, info, {});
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
    if (!listFrameValid) {
        listFrame.clear();
        wire::AppendFrame(listFrame, BuildList());
        listFrameValid = true;
    }
    return listFrame;
}

} // namespace ruckus

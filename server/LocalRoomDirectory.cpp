/*
 * Keeps the rooms, shards and promised seats in memory behind one mutex, which the public methods
 * take and the private helpers expect to be held. Create, Join and JoinRandom pick a room and
 * promise a seat in it, which counts as a player at once. The shard then redeems the token with
 * Claim and gives the seat back with Leave. Promises not claimed in time are freed by ExpireSeats,
 * which the calls that promise or claim seats run first. A room disappears when its last seat is
 * freed. Changes to a version's rooms raise its change count, which tells readers to fetch the
 * list again.
 */
#include "LocalRoomDirectory.h"

#include "SeatToken.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

namespace {

/// Compares in time independent of where the texts differ.
bool SamePassword(const std::string& typed, const std::string& password) {
    // A length mismatch is recorded up front, because the loop covers the stored password only:
    // without this, a typed "abcd" would match "abc".
    unsigned difference = typed.size() == password.size() ? 0u : 1u;
    for (size_t index = 0; index < password.size(); ++index) {
        const char typedChar = index < typed.size() ? typed[index] : '\0';
        difference |= static_cast<unsigned>(static_cast<unsigned char>(typedChar ^ password[index]));
    }
    return difference == 0;
}

bool MatchesRandomJoin(const DirectoryRoom& room, const Properties& expected, uint8_t expectedMaxPlayers) {
    const wire::RoomSettings& settings = room.settings;
    // Locked rooms are passed over even when the rest fits, since JoinRandom checks no password.
    if (room.isLocked || !settings.isVisible || !settings.isOpen || room.players >= settings.maxPlayers) {
        return false;
    }
    if (expectedMaxPlayers != 0 && expectedMaxPlayers != settings.maxPlayers) {
        return false;
    }
    for (const auto& [key, value] : expected) {
        // An empty password in the filter asks for nothing beyond the lock check above, so it
        // isn't compared with the room's properties. Any other value here matches no room.
        if (key == PasswordKey) {
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr || !text->empty()) {
                return false;
            }
            continue;
        }
        const auto found = settings.properties.find(key);
        // Type and value must both agree: an integer 1 does not match a float 1.
        if (found == settings.properties.end() || found->second != value) {
            return false;
        }
    }
    return true;
}

Seat Refusal(wire::JoinError error, std::string message) {
    Seat seat;
    seat.error = error;
    seat.message = std::move(message);
    return seat;
}

} // namespace

LocalRoomDirectory::LocalRoomDirectory(size_t maxRooms, std::function<double()> clock)
    : maxRooms(maxRooms), clock(std::move(clock)) {}

ShardId LocalRoomDirectory::AddShard(const ShardInfo& shard) {
    const std::lock_guard lock(mutex);
    const ShardId id = nextShard++;
    shards.emplace(id, ShardEntry{shard, 0});
    return id;
}

void LocalRoomDirectory::RenewShard(ShardId) {
    // Shards of one process die with it; the renewals only drive the seats' expiry.
    const std::lock_guard lock(mutex);
    ExpireSeats(clock());
}

void LocalRoomDirectory::RemoveShard(ShardId shard) {
    const std::lock_guard lock(mutex);
    shards.erase(shard);
    // Promises refer to their room by version and name, so one left behind could later expire
    // against a new room of the same name on another shard and take a seat from it.
    std::erase_if(promises, [shard](const auto& entry) { return entry.second.shard == shard; });
    for (auto& [name, version] : versions) {
        const size_t before = version.rooms.size();
        std::erase_if(version.rooms, [shard](const auto& record) { return record->room.shard == shard; });
        roomCount -= before - version.rooms.size();
        version.changes += 1;
    }
}

std::optional<ShardInfo> LocalRoomDirectory::FindShard(ShardId shard) const {
    const std::lock_guard lock(mutex);
    const auto found = shards.find(shard);
    return found != shards.end() ? std::optional(found->second.info) : std::nullopt;
}

Seat LocalRoomDirectory::Create(const std::string& gameVersion, const std::string& name,
                                const wire::RoomSettings& settings, const std::string& password,
                                ShardId preferred) {
    const std::lock_guard lock(mutex);
    // Runs before the limits are checked, so rooms and seats held only by overdue promises are
    // free again.
    ExpireSeats(clock());
    Version& version = versions[gameVersion];
    if (roomCount >= maxRooms) {
        return Refusal(wire::JoinError::ServerFull, "The server is full");
    }
    const std::string chosen = name.empty() ? UniqueName(version) : name;
    if (Find(gameVersion, chosen) != nullptr) {
        return Refusal(wire::JoinError::NameTaken, "A room with that name exists already");
    }
    // Settled before the record is made, so a refusal leaves no room behind.
    const std::optional<ShardId> shard = PlaceRoom(preferred);
    if (!shard) {
        return Refusal(wire::JoinError::ServerFull, "The server is full: no shard has a free seat");
    }
    auto record = std::make_unique<Record>();
    record->room.gameVersion = gameVersion;
    record->room.name = chosen;
    record->room.shard = *shard;
    record->room.settings = settings;
    // Left at 0, the room would count as full for every later Join, as players >= 0 always holds.
    if (record->room.settings.maxPlayers == 0) {
        record->room.settings.maxPlayers = 255;
    }
    record->room.isLocked = !password.empty();
    record->password = password;
    Record& added = *version.rooms.emplace_back(std::move(record));
    roomCount += 1;
    // The creator gets the first seat, so the room starts with one player and goes away again if
    // that promise runs out and nobody else has joined.
    return PromiseSeat(added, true);
}

Seat LocalRoomDirectory::Join(const std::string& gameVersion, const std::string& name,
                              const std::string& password) {
    const std::lock_guard lock(mutex);
    ExpireSeats(clock());
    Record* record = Find(gameVersion, name);
    if (record == nullptr) {
        return Refusal(wire::JoinError::NoSuchRoom, "Game does not exist");
    }
    // Promised seats count too: with 9 of 10 players, one promise makes it 10, and the next caller
    // is refused even before the first arrives. A full or closed room is reported without looking
    // at the password.
    if (record->room.players >= record->room.settings.maxPlayers) {
        return Refusal(wire::JoinError::RoomFull, "Game full");
    }
    if (!record->room.settings.isOpen) {
        return Refusal(wire::JoinError::RoomClosed, "Game closed");
    }
    if (record->room.isLocked && !SamePassword(password, record->password)) {
        return Refusal(wire::JoinError::WrongPassword, "Wrong password");
    }
    return PromiseSeat(*record, false);
}

Seat LocalRoomDirectory::JoinRandom(const std::string& gameVersion, const Properties& expected,
                                    uint8_t expectedMaxPlayers, const std::vector<std::string>& excluded) {
    const std::lock_guard lock(mutex);
    ExpireSeats(clock());
    const auto version = versions.find(gameVersion);
    if (version != versions.end()) {
        // Rooms are kept in creation order, so the oldest match wins.
        for (const auto& record : version->second.rooms) {
            if (MatchesRandomJoin(record->room, expected, expectedMaxPlayers) &&
                std::find(excluded.begin(), excluded.end(), record->room.name) == excluded.end()) {
                return PromiseSeat(*record, false);
            }
        }
    }
    return Refusal(wire::JoinError::NoMatch, fmt::format("No open room matches {} with {} players at most",
                                                         PropertiesText(expected), expectedMaxPlayers));
}

std::optional<ClaimedSeat> LocalRoomDirectory::Claim(ShardId shard, const std::string& token) {
    const std::lock_guard lock(mutex);
    ExpireSeats(clock());
    const auto found = promises.find(token);
    // A token shown to the wrong shard is not used up and still works at the right one.
    if (found == promises.end() || found->second.shard != shard) {
        return std::nullopt;
    }
    const Promise promise = found->second;
    // A token works once. Erasing it stops the expiry but leaves the player count as it is, so
    // from here on the seat is freed by Leave.
    promises.erase(found);
    const Record* record = Find(promise.gameVersion, promise.room);
    if (record == nullptr) {
        return std::nullopt;
    }
    return ClaimedSeat{promise.gameVersion, promise.room, promise.created, record->room.settings,
                       record->room.isLocked};
}

void LocalRoomDirectory::Leave(const std::string& gameVersion, const std::string& room) {
    const std::lock_guard lock(mutex);
    // Meant for claimed seats, once for each: unclaimed ones are freed by expiry, and freeing a
    // seat twice would take away another player's.
    FreeSeat(gameVersion, room);
}

void LocalRoomDirectory::Update(const std::string& gameVersion, const std::string& room,
                                const wire::RoomSettings& settings) {
    const std::lock_guard lock(mutex);
    if (Record* record = Find(gameVersion, room)) {
        record->room.settings = settings;
        versions[gameVersion].changes += 1;
    }
}

std::vector<DirectoryRoom> LocalRoomDirectory::List(const std::string& gameVersion) const {
    const std::lock_guard lock(mutex);
    std::vector<DirectoryRoom> rooms;
    if (const auto version = versions.find(gameVersion); version != versions.end()) {
        rooms.reserve(version->second.rooms.size());
        for (const auto& record : version->second.rooms) {
            // Copies the room without its record's password, which stays in here, and the caller
            // can read the copy after the lock is released.
            rooms.push_back(record->room);
        }
    }
    return rooms;
}

uint64_t LocalRoomDirectory::ListChanges(const std::string& gameVersion) const {
    const std::lock_guard lock(mutex);
    const auto version = versions.find(gameVersion);
    return version != versions.end() ? version->second.changes : 0;
}

size_t LocalRoomDirectory::RoomCount() const {
    const std::lock_guard lock(mutex);
    return roomCount;
}

LocalRoomDirectory::Record* LocalRoomDirectory::Find(const std::string& gameVersion,
                                                     const std::string& name) {
    const auto version = versions.find(gameVersion);
    if (version == versions.end()) {
        return nullptr;
    }
    const auto& rooms = version->second.rooms;
    const auto found = std::find_if(rooms.begin(), rooms.end(),
                                    [&name](const auto& record) { return record->room.name == name; });
    return found != rooms.end() ? found->get() : nullptr;
}

std::optional<ShardId> LocalRoomDirectory::PlaceRoom(ShardId preferred) const {
    std::optional<ShardId> best;
    size_t bestFree = 0;
    for (const auto& [id, shard] : shards) {
        // Join doesn't check capacity, so seats can exceed it: with capacity 10 and 12 seats this
        // gives 0, where a plain subtraction would wrap around to a huge number.
        const size_t free = shard.info.capacity - std::min(shard.seats, shard.info.capacity);
        // The most free seats win, and a tie goes to the preferred shard: with 3 free on both, it
        // is taken whichever comes first. Full shards never qualify, as bestFree starts at 0, so
        // the result is empty when all are full.
        if (free > bestFree || (free == bestFree && free > 0 && id == preferred)) {
            best = id;
            bestFree = free;
        }
    }
    return best;
}

Seat LocalRoomDirectory::PromiseSeat(Record& record, bool created) {
    Seat seat;
    seat.room = record.room.name;
    seat.shard = record.room.shard;
    const auto shard = shards.find(seat.shard);
    if (shard != shards.end()) {
        seat.where = shard->second.info;
        // The shard's seats and the room's players rise together here and fall together in
        // FreeSeat.
        shard->second.seats += 1;
    }
    seat.token = NewSeatToken();
    record.room.players += 1;
    versions[record.room.gameVersion].changes += 1;
    promises.emplace(seat.token, Promise{seat.shard, record.room.gameVersion, record.room.name, created,
                                         clock() + SeatSeconds});
    return seat;
}

void LocalRoomDirectory::FreeSeat(const std::string& gameVersion, const std::string& room) {
    Record* record = Find(gameVersion, room);
    // A late Leave, after its shard was removed, may find no room and then changes nothing.
    if (record == nullptr || record->room.players == 0) {
        return;
    }
    record->room.players -= 1;
    if (const auto shard = shards.find(record->room.shard);
        shard != shards.end() && shard->second.seats > 0) {
        shard->second.seats -= 1;
    }
    Version& version = versions[gameVersion];
    version.changes += 1;
    if (record->room.players == 0) {
        RemoveRoom(version, *record);
    }
}

void LocalRoomDirectory::RemoveRoom(Version& version, const Record& record) {
    // Compares addresses only. The record is destroyed here, so callers must not touch it
    // afterwards.
    std::erase_if(version.rooms, [&record](const auto& entry) { return entry.get() == &record; });
    roomCount -= 1;
}

void LocalRoomDirectory::ExpireSeats(double now) {
    for (auto entry = promises.begin(); entry != promises.end();) {
        if (entry->second.expires > now) {
            ++entry;
            continue;
        }
        // A copy, because the erase destroys the promise while FreeSeat still needs its strings.
        // FreeSeat leaves `promises` alone, so the iterator stays valid.
        const Promise promise = entry->second;
        entry = promises.erase(entry);
        FreeSeat(promise.gameVersion, promise.room);
    }
}

std::string LocalRoomDirectory::UniqueName(const Version& version) {
    for (;;) {
        // Padded to 16 hex digits, so 255 becomes 00000000000000ff. The name has to be unique
        // within its game version only, as rooms are looked up by both.
        std::string name = fmt::format("{:016x}", names());
        const bool taken = std::any_of(version.rooms.begin(), version.rooms.end(),
                                       [&name](const auto& record) { return record->room.name == name; });
        if (!taken) {
            return name;
        }
    }
}

} // namespace ruckus

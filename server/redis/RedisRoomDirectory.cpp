/*
 * Shares rooms, shards and seats between server processes through Redis. A request becomes script
 * arguments, goes through Run on the command connection under commandLock, and its reply is turned
 * into a seat, a list or a refusal. The second connection belongs, once Start has succeeded, to
 * the listener thread, which counts changes per game version, records lost shards and sweeps from
 * time to time. List compares those counts with its cache to know when to read again. stateLock
 * guards the counts, caches, known shards and lost shards, and is not held while waiting for
 * Redis.
 */
#include "RedisRoomDirectory.h"

#include "SeatToken.h"

#include "platform/core/Log.h"
#include "platform/core/TextNumber.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireWriter.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

// Keys, each after the prefix:
//   shard-ids            counter of shard numbers
//   shards               set of the registered shards
//   shard:ID             hash: host, port, capacity, seats (seated and promised)
//   alive:ID             present while the shard renews; expires when it stops
//   shard-rooms:ID       set of the shard's room keys
//   shard-seats:ID       set of the tokens promised seats on the shard
//   rooms                count of rooms, every version
//   room-order           counter giving each room its place in creation order
//   lobby:VERSION        sorted set of the version's room names, in creation order
//   joinable:VERSION     the same for the rooms a random join may enter (open, visible, unlocked,
//                        not full), so that full rooms cost it nothing
//   room:LEN:VERSIONNAME hash: version, name, shard, players, max, open, visible, locked, order,
//                        salt, digest, settings (the encoded record), p:KEY (each encoded property)
//   seat:TOKEN           hash: shard, room (its key), created
//   seats                sorted set of the tokens by the time (ms, Redis's clock) their seat lapses
// Channels: lobby-changed (a version's list changed), shard-lost (a shard was given up as dead).

namespace ruckus {
namespace {

constexpr std::string_view Tag = "directory";
// Also bounds how long the listener takes to notice that it should stop while no message arrives.
constexpr std::chrono::milliseconds ListenWait{100};
constexpr size_t MaxLostShardsKept = 64;

// Must keep the same numbers as the local codes in the scripts' text. Claim and RenewShard have
// answers of their own: their 1 does not mean NameTaken, so neither goes through RefusalFor.
enum ScriptCode : long long {
    Granted = 0,
    NameTaken = 1,
    ServerFull = 2,
    NoShard = 3,
    NoSuchRoom = 4,
    RoomFull = 5,
    RoomClosed = 6,
    WrongPassword = 7,
    NoMatch = 8,
};

Seat Refusal(wire::JoinError error, std::string message) {
    Seat seat;
    seat.error = error;
    seat.message = std::move(message);
    return seat;
}

Seat Unreachable() {
    return Refusal(wire::JoinError::TryLater, "The room directory cannot be reached; try again");
}

// A code without a case, such as the -1 of an unreadable reply or a Granted whose reply has the
// wrong size, falls to the default and asks the player to try later.
Seat RefusalFor(long long code) {
    switch (code) {
    case NameTaken:
        return Refusal(wire::JoinError::NameTaken, "A room with that name exists already");
    case ServerFull:
        return Refusal(wire::JoinError::ServerFull, "The server is full");
    case NoShard:
        return Refusal(wire::JoinError::ServerFull, "The server is full: no shard has a free seat");
    case NoSuchRoom:
        return Refusal(wire::JoinError::NoSuchRoom, "Game does not exist");
    case RoomFull:
        return Refusal(wire::JoinError::RoomFull, "Game full");
    case RoomClosed:
        return Refusal(wire::JoinError::RoomClosed, "Game closed");
    case WrongPassword:
        return Refusal(wire::JoinError::WrongPassword, "Wrong password");
    default:
        return Unreachable();
    }
}

// Gives the value's wire bytes in a string, since script arguments are strings. An empty result
// means the codec refused the value, which AppendSettings checks for the settings record.
template <class T>
std::string Encode(const T& value, wire::Limit limit = {}) {
    std::vector<uint8_t> bytes;
    WireWriter writer(bytes);
    if (!wire::Codec<T>::Encode(writer, value, limit)) {
        return {};
    }
    return std::string(bytes.begin(), bytes.end());
}

bool DecodeSettings(const std::string& text, wire::RoomSettings& settings) {
    WireReader reader(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Bytes left over after the settings make the record invalid, not just ignored.
    return wire::Codec<wire::RoomSettings>::Decode(reader, settings, {}) && reader.AtEnd();
}

// The first item of a script's array reply is its code. -1 stands for a reply of another shape and
// equals no ScriptCode.
long long ReplyCode(const RedisReply& reply) {
    if (reply.type != RedisReply::Type::Array || reply.items.empty()) {
        return -1;
    }
    return reply.items[0].Integer().value_or(-1);
}

long long Milliseconds(double seconds) {
    // At least 1, because Redis refuses an expiry of zero: 0.0004 seconds would round to 0 and
    // become 1, while 2.5 seconds gives 2500.
    return std::max(1LL, std::llround(seconds * 1000));
}

template <class T>
T Number(const RedisReply& reply) {
    // A reply that holds no integer counts as 0, and the cast does not check the range of the
    // target type.
    return static_cast<T>(reply.Integer().value_or(0));
}

/// Reads "LEN:TEXT" from the front of `text`.
bool TakeCounted(std::string_view& text, std::string& out) {
    const size_t colon = text.find(':');
    size_t length = 0;
    // The length is compared with what follows the colon, so the text is never read past its end.
    // In "3:1.04:room" the colon is at 1 and 9 characters follow; "1.0" is taken and "4:room" is
    // left for the next call. Counting lets names contain colons or line breaks.
    if (colon == std::string_view::npos || !ParseNumber(text.substr(0, colon), length) ||
        text.size() - colon - 1 < length) {
        return false;
    }
    out = std::string(text.substr(colon + 1, length));
    text.remove_prefix(colon + 1 + length);
    return true;
}

} // namespace

// Both connections are built from the member, since the parameter has been moved from by then.
// There are two because a subscribed connection takes no other command.
RedisRoomDirectory::RedisRoomDirectory(RedisAddress address, RedisDirectoryOptions options)
    : address(std::move(address)), options(std::move(options)), commands(this->address, "commands"),
      signals(this->address, "signals") {}

// The listener uses the members, so it has to end before they are destroyed. It looks at the flag
// once per pass, after its wait and any sweep under way.
RedisRoomDirectory::~RedisRoomDirectory() {
    stopping = true;
    if (listener.joinable()) {
        listener.join();
    }
}

bool RedisRoomDirectory::Start() {
    {
        const std::lock_guard lock(commandLock);
        const std::optional<RedisReply> reply = commands.Command({"PING"});
        if (!reply || reply->IsError()) {
            Log::Error(Tag, "The room directory needs Redis at {}, which does not answer", address.Text());
            return false;
        }
    }
    // Subscribed before the thread starts, so changes are heard from the moment Start reports
    // success, and the connection is used by one thread at a time. A failure up to here leaves no
    // thread to join.
    if (!signals.Subscribe({options.keyPrefix + "lobby-changed", options.keyPrefix + "shard-lost"})) {
        Log::Error(Tag, "The room directory cannot listen to Redis at {} for changes", address.Text());
        return false;
    }
    listener = std::thread([this] { Listen(); });
    Log::Info(Tag, "Rooms are shared through Redis at {} (keys under '{}')", address.Text(),
              options.keyPrefix);
    return true;
}

std::optional<RedisReply> RedisRoomDirectory::Run(RedisScript& script, std::vector<std::string> args) const {
    // The prefix becomes ARGV[1], so the first argument a caller passes is ARGV[2] in the script.
    args.insert(args.begin(), options.keyPrefix);
    std::optional<RedisReply> reply;
    {
        const std::lock_guard lock(commandLock);
        reply = commands.Run(script, {}, args);
    }
    // An error reply was logged with the command; to the caller it is as good as no answer.
    if (reply && reply->IsError()) {
        return std::nullopt;
    }
    return reply;
}

// Returns the number Redis counted up for the shard, or 0 when registering failed; the counter
// starts at 1, so 0 is no shard's number.
ShardId RedisRoomDirectory::AddShard(const ShardInfo& shard) {
    // A shard without its port yet is registered with no seats, so no room is placed there.
    const size_t seats = shard.port == 0 ? 0 : shard.capacity;
    const std::optional<RedisReply> reply =
        Run(scripts.addShard, {shard.host, std::to_string(shard.port), std::to_string(seats),
                               std::to_string(Milliseconds(options.shardExpirySeconds))});
    if (!reply) {
        Log::Error(Tag, "Cannot register the shard at {}:{}: no room will be placed on it", shard.host,
                   shard.port);
        return 0;
    }
    const ShardId id = Number<ShardId>(*reply);
    // Remembered with the seats as registered, not the full capacity, so that a renewal that has
    // to register the shard again writes the same number.
    ShardInfo registered = shard;
    registered.capacity = seats;
    const std::lock_guard lock(stateLock);
    shards[id] = registered;
    return id;
}

// Extends the shard's alive key. The address and capacity go along each time, because the script
// needs them when the shard was swept meanwhile. They are copied first so that stateLock is free
// during the wait for Redis.
void RedisRoomDirectory::RenewShard(ShardId shard) {
    ShardInfo info;
    {
        const std::lock_guard lock(stateLock);
        const auto found = shards.find(shard);
        if (found == shards.end()) {
            return;
        }
        info = found->second;
    }
    const std::optional<RedisReply> reply = Run(
        scripts.renewShard, {std::to_string(shard), std::to_string(Milliseconds(options.shardExpirySeconds)),
                             info.host, std::to_string(info.port), std::to_string(info.capacity)});
    if (reply && reply->Integer() == 2) {
        Log::Warning(Tag,
                     "Shard {} was not renewed in time and was given up as dead: its rooms left the lobby. "
                     "It takes new rooms again",
                     shard);
    }
}

void RedisRoomDirectory::RemoveShard(ShardId shard) {
    {
        // Forgotten here first: a RenewShard that starts afterwards finds nothing and cannot
        // register the shard again.
        const std::lock_guard lock(stateLock);
        shards.erase(shard);
    }
    Run(scripts.removeShard, {std::to_string(shard)});
}

std::optional<ShardInfo> RedisRoomDirectory::FindShard(ShardId shard) const {
    std::optional<RedisReply> reply;
    {
        const std::lock_guard lock(commandLock);
        reply = commands.Command(
            {"HMGET", options.keyPrefix + "shard:" + std::to_string(shard), "host", "port", "capacity"});
    }
    // HMGET answers with three nils for a shard that does not exist, so the first field tells
    // whether it is there.
    if (!reply || reply->type != RedisReply::Type::Array || reply->items.size() != 3 ||
        reply->items[0].IsNil()) {
        return std::nullopt;
    }
    return ShardInfo{reply->items[0].text, Number<uint16_t>(reply->items[1]),
                     Number<size_t>(reply->items[2])};
}

// Appends the settings in the order write_settings reads them: the record, maximum, open, visible,
// then pairs of property key and value. They must come last, as the script takes everything after
// them for pairs. False leaves args as they were.
bool RedisRoomDirectory::AppendSettings(std::vector<std::string>& args, const wire::RoomSettings& settings) {
    wire::RoomSettings kept = settings;
    // The password is the directory's alone, and only as a digest.
    kept.properties.erase(std::string(PasswordKey));
    // Zero asks for no limit, but the scripts compare players with the maximum and would call such
    // a room full at once.
    if (kept.maxPlayers == 0) {
        kept.maxPlayers = 255;
    }
    const std::string record = Encode(kept);
    if (record.empty()) {
        return false;
    }
    args.push_back(record);
    args.push_back(std::to_string(kept.maxPlayers));
    args.push_back(kept.isOpen ? "1" : "0");
    args.push_back(kept.isVisible ? "1" : "0");
    // Each property is sent again on its own, because the scripts cannot look inside the encoded
    // record when a random join matches properties.
    for (const auto& [key, value] : kept.properties) {
        args.push_back(key);
        args.push_back(Encode(value, wire::limit::RoomProperties));
    }
    return true;
}

Seat RedisRoomDirectory::SeatFrom(const std::optional<RedisReply>& reply) {
    if (!reply) {
        return Unreachable();
    }
    const long long code = ReplyCode(*reply);
    // A granted seat has seven items: code, shard, host, port, capacity, token, room name. The
    // room name comes from Redis because a random join learns only here which room it got.
    if (code != Granted || reply->items.size() != 7) {
        return RefusalFor(code);
    }
    Seat seat;
    seat.room = reply->items[6].text;
    seat.shard = Number<ShardId>(reply->items[1]);
    seat.where =
        ShardInfo{reply->items[2].text, Number<uint16_t>(reply->items[3]), Number<size_t>(reply->items[4])};
    seat.token = reply->items[5].text;
    return seat;
}

Seat RedisRoomDirectory::Create(const std::string& gameVersion, const std::string& name,
                                const wire::RoomSettings& settings, const std::string& password,
                                ShardId preferred) {
    // A name the directory chooses may meet one taken already: it chooses again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A new name and a new token are drawn on each attempt. A name given by the caller is
        // tried once, since the check below returns whatever the answer was.
        const std::string chosen = name.empty() ? NewName() : name;
        // Eight arguments, which with the prefix fill ARGV[1] to ARGV[9], so that the settings
        // start at ARGV[10] as the script expects. The second NewName is the password's salt, not
        // a name.
        std::vector<std::string> args{gameVersion,
                                      chosen,
                                      std::to_string(preferred),
                                      std::to_string(options.maxRooms),
                                      std::to_string(Milliseconds(options.seatSeconds)),
                                      NewSeatToken(),
                                      NewName(),
                                      password};
        if (!AppendSettings(args, settings)) {
            return Refusal(wire::JoinError::InvalidRequest, "The room's settings are too large");
        }
        Seat seat = SeatFrom(Run(scripts.create, std::move(args)));
        if (!seat.error) {
            // Counted at once instead of when the published message comes back, so that this
            // process's next List already shows the room. The message counts again, which costs
            // one more read.
            NoteChange(gameVersion);
        }
        // Only a taken name that was chosen here leads to another attempt; a seat or any other
        // refusal is returned.
        if (!name.empty() || seat.error != wire::JoinError::NameTaken) {
            return seat;
        }
    }
    return Refusal(wire::JoinError::InvalidRequest, "No free room name was found");
}

Seat RedisRoomDirectory::Join(const std::string& gameVersion, const std::string& name,
                              const std::string& password) {
    Seat seat =
        SeatFrom(Run(scripts.join, {gameVersion, name, password,
                                    std::to_string(Milliseconds(options.seatSeconds)), NewSeatToken()}));
    if (!seat.error) {
        NoteChange(gameVersion);
    }
    return seat;
}

Seat RedisRoomDirectory::JoinRandom(const std::string& gameVersion, const Properties& expected,
                                    uint8_t expectedMaxPlayers, const std::vector<std::string>& excluded) {
    const Seat noMatch =
        Refusal(wire::JoinError::NoMatch, fmt::format("No open room matches {} with {} players at most",
                                                      PropertiesText(expected), expectedMaxPlayers));
    // The count of excluded names tells the script where they end. With two of them they are
    // ARGV[7] and ARGV[8], and the expected properties start at ARGV[9].
    std::vector<std::string> args{gameVersion, std::to_string(expectedMaxPlayers),
                                  std::to_string(Milliseconds(options.seatSeconds)), NewSeatToken(),
                                  std::to_string(excluded.size())};
    args.insert(args.end(), excluded.begin(), excluded.end());
    for (const auto& [key, value] : expected) {
        if (key == PasswordKey) {
            // Random joins never enter a locked room: "pass" can only ask for an open one.
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr || !text->empty()) {
                return noMatch;
            }
            continue;
        }
        args.push_back(key);
        // The script compares these bytes with the stored ones, so the value has to be encoded
        // just as AppendSettings does it, with the same limit.
        args.push_back(Encode(value, wire::limit::RoomProperties));
    }
    const std::optional<RedisReply> reply = Run(scripts.joinRandom, std::move(args));
    // Handled before SeatFrom, whose table has no text for this code and would report Redis as
    // unreachable.
    if (reply && ReplyCode(*reply) == NoMatch) {
        return noMatch;
    }
    Seat seat = SeatFrom(reply);
    if (!seat.error) {
        NoteChange(gameVersion);
    }
    return seat;
}

std::optional<ClaimedSeat> RedisRoomDirectory::Claim(ShardId shard, const std::string& token) {
    // Only 32 lower-case hex digits go on to Redis, so a malformed token costs no command and
    // never becomes part of a key.
    const bool wellFormed = token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
                                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                            });
    if (!wellFormed) {
        return std::nullopt;
    }
    const std::optional<RedisReply> reply = Run(scripts.claim, {std::to_string(shard), token});
    // Six items: code, version, room name, created, settings, locked. A token is good for one
    // claim, as the script deletes it in the same step that reads it.
    if (!reply || ReplyCode(*reply) != Granted || reply->items.size() != 6) {
        return std::nullopt;
    }
    ClaimedSeat seat;
    seat.gameVersion = reply->items[1].text;
    seat.room = reply->items[2].text;
    seat.created = reply->items[3].text == "1";
    seat.isLocked = reply->items[5].text == "1";
    if (!DecodeSettings(reply->items[4].text, seat.settings)) {
        Log::Error(Tag, "The settings of room '{}' in Redis cannot be read; the seat is refused", seat.room);
        return std::nullopt;
    }
    return seat;
}

void RedisRoomDirectory::Leave(const std::string& gameVersion, const std::string& room) {
    if (Run(scripts.leave, {gameVersion, room})) {
        NoteChange(gameVersion);
    }
}

void RedisRoomDirectory::Update(const std::string& gameVersion, const std::string& room,
                                const wire::RoomSettings& settings) {
    std::vector<std::string> args{gameVersion, room};
    if (!AppendSettings(args, settings)) {
        Log::Error(Tag, "The settings of room '{}' are too large to share; the lobby keeps the old ones",
                   room);
        return;
    }
    if (Run(scripts.update, std::move(args))) {
        NoteChange(gameVersion);
    }
}

// Answers from the cache while the version's change count is the one the cache was read at, and
// asks Redis otherwise.
std::vector<DirectoryRoom> RedisRoomDirectory::List(const std::string& gameVersion) const {
    uint64_t readAt = 0;
    {
        const std::lock_guard lock(stateLock);
        const CachedList& cached = lists[gameVersion];
        // The count is taken before Redis is asked. If it goes from 5 to 6 during the read, the
        // list is stored as read at 5 and the next call reads again; taken afterwards, it would
        // hide that change. The lookup also creates the counter, which NoteAllChanged relies on.
        readAt = changes[gameVersion];
        if (cached.valid && cached.readAt == readAt) {
            return cached.rooms;
        }
    }
    const std::optional<RedisReply> reply = Run(scripts.list, {gameVersion});
    const std::lock_guard lock(stateLock);
    CachedList& cached = lists[gameVersion];
    if (!reply || reply->type != RedisReply::Type::Array) {
        // Out of reach: the lobby shows what it last knew until Redis is back.
        return cached.rooms;
    }
    cached.rooms.clear();
    for (const RedisReply& entry : reply->items) {
        // An entry is name, shard, players, locked, settings. One of another shape or with
        // unreadable settings is left out, and the rest of the list stands.
        if (entry.items.size() != 5) {
            continue;
        }
        DirectoryRoom room;
        room.gameVersion = gameVersion;
        room.name = entry.items[0].text;
        room.shard = Number<ShardId>(entry.items[1]);
        room.players = Number<uint8_t>(entry.items[2]);
        room.isLocked = entry.items[3].text == "1";
        if (!DecodeSettings(entry.items[4].text, room.settings)) {
            Log::Error(Tag, "The settings of room '{}' in Redis cannot be read; it is not listed", room.name);
            continue;
        }
        cached.rooms.push_back(std::move(room));
    }
    cached.readAt = readAt;
    cached.valid = true;
    return cached.rooms;
}

// A caller can keep the number and compare it later to see whether the list may have changed. A
// version nobody has listed or changed gives 0.
uint64_t RedisRoomDirectory::ListChanges(const std::string& gameVersion) const {
    const std::lock_guard lock(stateLock);
    const auto found = changes.find(gameVersion);
    return found != changes.end() ? found->second : 0;
}

size_t RedisRoomDirectory::RoomCount() const {
    std::optional<RedisReply> reply;
    {
        const std::lock_guard lock(commandLock);
        reply = commands.Command({"GET", options.keyPrefix + "rooms"});
    }
    // A missing counter, a failed command or a negative count gives 0; without the clamp a
    // negative one would turn into a huge size_t.
    return reply ? static_cast<size_t>(std::max(0LL, reply->Integer().value_or(0))) : 0;
}

std::vector<LostShard> RedisRoomDirectory::TakeLostShards() {
    const std::lock_guard lock(stateLock);
    // Hands the list over and leaves an empty one, so each lost shard is reported once.
    return std::exchange(lostShards, {});
}

void RedisRoomDirectory::NoteChange(const std::string& gameVersion) const {
    const std::lock_guard lock(stateLock);
    changes[gameVersion] += 1;
}

void RedisRoomDirectory::NoteAllChanged() {
    const std::lock_guard lock(stateLock);
    // Reaches only versions that have a counter, which is enough: List creates one for each
    // version it caches.
    for (auto& [version, count] : changes) {
        count += 1;
    }
}

// Reads the text remove_shard publishes: the shard's number, then a line for each room.
// "7\n3:1.04:room" means shard 7 with room "room" of version "1.0".
void RedisRoomDirectory::NoteLostShard(std::string_view text) {
    LostShard lost;
    const size_t end = text.find('\n');
    if (!ParseNumber(text.substr(0, end), lost.shard)) {
        Log::Error(Tag, "A lost shard's message cannot be read");
        return;
    }
    // Without a line break the message is the number alone: the shard had no rooms.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!text.empty()) {
        std::pair<std::string, std::string> room;
        if (!TakeCounted(text, room.first) || !TakeCounted(text, room.second)) {
            Log::Error(Tag, "The rooms of lost shard {} cannot be read", lost.shard);
            // The rooms read so far are kept, and the shard is still reported as lost.
            break;
        }
        if (!text.empty()) {
            text.remove_prefix(1);
        }
        // Takes stateLock itself, so it has to run before the lock below is taken.
        NoteChange(room.first);
        lost.rooms.push_back(std::move(room));
    }
    Log::Warning(Tag, "Shard {} stopped renewing and was given up as dead; {} rooms left the lobby",
                 lost.shard, lost.rooms.size());
    const std::lock_guard lock(stateLock);
    // Kept for a server that asks; one that never does holds only the latest.
    if (lostShards.size() >= MaxLostShardsKept) {
        lostShards.erase(lostShards.begin());
    }
    lostShards.push_back(std::move(lost));
}

void RedisRoomDirectory::Sweep() {
    // The reply is not used: the script publishes each removed shard, and this process hears of it
    // through its own subscription like the others. When several processes sweep, only the one
    // that takes the shard out of the set announces it.
    Run(scripts.sweep, {});
}

void RedisRoomDirectory::Listen() {
    const std::string lobbyChannel = options.keyPrefix + "lobby-changed";
    const std::string lostChannel = options.keyPrefix + "shard-lost";
    const auto sweepEvery = std::chrono::milliseconds(Milliseconds(options.sweepSeconds));
    // Due at once, so shards that died before this process started are removed on the first pass.
    auto nextSweep = RedisConnection::Clock::now();
    bool missed = false;
    while (!stopping) {
        const bool heard =
            signals.ReadMessages(ListenWait, [&](std::string_view channel, std::string_view message) {
                if (channel == lobbyChannel) {
                    NoteChange(std::string(message));
                } else if (channel == lostChannel) {
                    NoteLostShard(message);
                }
            });
        // Changes published while the connection was down were missed: every list is read again.
        if (!heard) {
            // Stays set until a wait succeeds again. Raising the counts while still cut off would
            // let List store a list as current that later unheard changes make stale.
            missed = true;
        } else if (missed) {
            missed = false;
            NoteAllChanged();
        }
        if (RedisConnection::Clock::now() >= nextSweep) {
            Sweep();
            // Measured from the end of the sweep, so a slow Redis does not cause sweeps back to
            // back.
            nextSweep = RedisConnection::Clock::now() + sweepEvery;
        }
    }
}

std::string RedisRoomDirectory::NewName() {
    // Callers must not hold stateLock, which guards the generator here. The number is padded to 16
    // hex digits: 255 gives "00000000000000ff".
    const std::lock_guard lock(stateLock);
    return fmt::format("{:016x}", names());
}

} // namespace ruckus

#pragma once

#include "platform/net/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {

/// A shard as the directory numbers it: unique among the live shards of every process that
/// shares the directory, never reused while the directory lives.
using ShardId = uint32_t;

/// Where clients reach a shard, and how many it holds.
struct ShardInfo {
    /// An address clients can reach (IP or host name), and the shard's UDP port there.
    std::string host;
    uint16_t port = 0;
    /// Clients the shard's transport holds at most; the directory never promises more seats.
    size_t capacity = 0;
};

/// A room as the directory knows it. The password never leaves the directory: only `isLocked`.
struct DirectoryRoom {
    std::string gameVersion;
    std::string name;
    ShardId shard = 0;
    /// Without the password; its properties are what random joins match and the lobby lists.
    wire::RoomSettings settings;
    bool isLocked = false;
    /// Seated players and seats promised to tokens not used yet.
    uint8_t players = 0;
};

/// A seat promised to one client: it connects to `shard` and presents `token`.
struct Seat {
    /// Why no seat was promised; none when one was.
    std::optional<wire::JoinError> error;
    std::string message;
    /// The room's name (the chosen one when a creation asked the directory to name it).
    std::string room;
    ShardId shard = 0;
    ShardInfo where;
    /// Presented to the shard once; unguessable.
    std::string token;
};

/// What a shard learns from a seat token it took.
struct ClaimedSeat {
    std::string gameVersion;
    std::string room;
    /// The holder asked for the room to be made (JoinedRoom.created).
    bool created = false;
    /// The room's settings now, so a shard that does not hold the room yet can open it.
    wire::RoomSettings settings;
    bool isLocked = false;
};

/// The rooms of every shard, shared by the shards of one process or of several: the lobby
/// listing, matchmaking, name uniqueness and the seats of each room. The lobby side of any
/// shard asks it for a seat; the client carries the seat's token to the room's shard, which
/// takes the token before it seats the client.
///
/// Contract, for every implementation:
/// - Every call is synchronous and atomic, and may be made from any thread: two shards that
///   ask for the last seat of a room at once get one seat between them.
/// - Rooms are named uniquely within a game version; versions never see each other's rooms.
/// - A room's `players` counts seats: seated players and promised ones. A join is refused
///   (RoomFull) when they reach the maximum; a random join never overfills a room.
/// - A seat token is taken once, only by the shard it names; a second use, a token of another
///   shard, or an unknown one is refused. A token never taken is forgotten, and its seat
///   freed, after `SeatSeconds` (up to a second later); a room made for a creator who never
///   came goes with it.
/// - A room leaves the directory when its last seat is freed (Leave, or an unused seat).
/// - The password is checked here; a directory outside the process keeps only a digest of it.
///   Bounds on guessing (per address, per room) are the asking shard's.
/// - A shard's rooms and their seats go when the shard is removed, by RemoveShard or, in a
///   directory shared by processes, when the shard was not renewed for a few seconds.
/// - Only creations, joins, leaves and property changes reach the directory, never a sample.
class RoomDirectory {
public:
    /// How long a promised seat waits for its holder.
    static constexpr double SeatSeconds = 10;

    virtual ~RoomDirectory() = default;

    /// A new shard, with rooms to be placed on it.
    virtual ShardId AddShard(const ShardInfo& shard) = 0;
    /// The shard is alive (a shared directory expires shards not renewed every second).
    virtual void RenewShard(ShardId shard) = 0;
    /// The shard is gone: its rooms and their promised seats go with it.
    virtual void RemoveShard(ShardId shard) = 0;
    /// Where a live shard is; none for a shard removed or never added.
    virtual std::optional<ShardInfo> FindShard(ShardId shard) const = 0;

    /// Makes a room on the shard with the most free seats (`preferred` among equals) and
    /// promises its creator the first seat. An empty `name` has the directory choose one.
    /// NameTaken, ServerFull (rooms or seats) or InvalidRequest (no name to use) otherwise.
    virtual Seat Create(const std::string& gameVersion, const std::string& name,
                        const wire::RoomSettings& settings, const std::string& password,
                        ShardId preferred) = 0;
    /// A seat in the named room: NoSuchRoom, RoomFull, RoomClosed or WrongPassword otherwise.
    virtual Seat Join(const std::string& gameVersion, const std::string& name,
                      const std::string& password) = 0;
    /// A seat in the oldest room that is visible, open, unlocked, not full, has every expected
    /// property (a "pass" entry can only ask for an unlocked room) and the expected maximum (0:
    /// any), and is not excluded. NoMatch when none is.
    virtual Seat JoinRandom(const std::string& gameVersion, const Properties& expected,
                            uint8_t expectedMaxPlayers, const std::vector<std::string>& excluded) = 0;
    /// Takes a seat token presented to `shard`; none, with nothing changed, when the token is
    /// unknown, used already, expired or another shard's.
    virtual std::optional<ClaimedSeat> Claim(ShardId shard, const std::string& token) = 0;
    /// A seated player left the room (the seat is free); the last one out removes the room.
    virtual void Leave(const std::string& gameVersion, const std::string& room) = 0;
    /// The room's settings changed on its shard (properties, open, visible).
    virtual void Update(const std::string& gameVersion, const std::string& room,
                        const wire::RoomSettings& settings) = 0;

    /// The rooms of a game version in creation order, hidden ones too.
    virtual std::vector<DirectoryRoom> List(const std::string& gameVersion) const = 0;
    /// Grows whenever the rooms of the version or their seats change: a lobby builds its list
    /// again only when it moved.
    virtual uint64_t ListChanges(const std::string& gameVersion) const = 0;
    /// Rooms of every version.
    virtual size_t RoomCount() const = 0;
};

} // namespace ruckus

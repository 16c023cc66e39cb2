#pragma once

#include "RedisAddress.h"
#include "RedisConnection.h"
#include "RedisDirectoryScripts.h"
#include "RoomDirectory.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ruckus {

/// How a directory on Redis keeps time; tests shorten it.
struct RedisDirectoryOptions {
    /// Before every key, so that several games can share one Redis.
    std::string keyPrefix = "ruckus:";
    /// Rooms of every version and process at most.
    size_t maxRooms = 10000;
    /// A shard not renewed for this long is given up as dead; shards renew every second.
    double shardExpirySeconds = 3;
    double seatSeconds = RoomDirectory::SeatSeconds;
    /// How often unused seats and dead shards are looked for: a dead shard's rooms are gone at
    /// most this long after its registration expired.
    double sweepSeconds = 0.5;
};

/// A shard given up as dead, by any process, and the rooms that went with it.
struct LostShard {
    ShardId shard = 0;
    /// Game version and name of each room.
    std::vector<std::pair<std::string, std::string>> rooms;
};

/// The room directory in Redis, shared by the shards of several processes, on one machine or
/// many. Each shard is registered with a key that expires unless renewed; each room is a hash,
/// each lobby a sorted set in creation order, and every creation, join, seat and leave is one
/// script that Redis runs atomically. Every change is published, and each process reads a
/// lobby's list again only after a change was published for it. Nothing of a running match
/// (samples, calls) comes here.
///
/// A background thread listens to the published changes and, every sweep interval, frees the
/// seats nobody took and removes the shards that stopped renewing (whichever process sweeps
/// first does it for all). Passwords are kept as salted digests.
class RedisRoomDirectory final : public RoomDirectory {
public:
    RedisRoomDirectory(RedisAddress address, RedisDirectoryOptions options = {});
    ~RedisRoomDirectory() override;
    RedisRoomDirectory(const RedisRoomDirectory&) = delete;
    RedisRoomDirectory& operator=(const RedisRoomDirectory&) = delete;

    /// Connects and starts listening. False, logged, when Redis cannot be reached: a server
    /// told to share its rooms should not run alone.
    bool Start();

    ShardId AddShard(const ShardInfo& shard) override;
    void RenewShard(ShardId shard) override;
    void RemoveShard(ShardId shard) override;
    std::optional<ShardInfo> FindShard(ShardId shard) const override;

    Seat Create(const std::string& gameVersion, const std::string& name, const wire::RoomSettings& settings,
                const std::string& password, ShardId preferred) override;
    Seat Join(const std::string& gameVersion, const std::string& name, const std::string& password) override;
    Seat JoinRandom(const std::string& gameVersion, const Properties& expected, uint8_t expectedMaxPlayers,
                    const std::vector<std::string>& excluded) override;
    std::optional<ClaimedSeat> Claim(ShardId shard, const std::string& token) override;
    void Leave(const std::string& gameVersion, const std::string& room) override;
    void Update(const std::string& gameVersion, const std::string& room,
                const wire::RoomSettings& settings) override;

    std::vector<DirectoryRoom> List(const std::string& gameVersion) const override;
    uint64_t ListChanges(const std::string& gameVersion) const override;
    size_t RoomCount() const override;

    /// The shards given up as dead since the last call (the latest few dozen), with their rooms,
    /// so that the server can tell the players it had sent there. Any process's shards: the
    /// process itself is gone.
    std::vector<LostShard> TakeLostShards();

private:
    /// A cached list of one version and the change count it was read at.
    struct CachedList {
        uint64_t readAt = 0;
        bool valid = false;
        std::vector<DirectoryRoom> rooms;
    };

    /// Runs a script with the prefix as its first argument; none when Redis is out of reach.
    std::optional<RedisReply> Run(RedisScript& script, std::vector<std::string> args) const;
    /// The settings as write_settings takes them, after `args`.
    static bool AppendSettings(std::vector<std::string>& args, const wire::RoomSettings& settings);
    /// A seat from a script's answer, or its refusal.
    static Seat SeatFrom(const std::optional<RedisReply>& reply);
    void NoteChange(const std::string& gameVersion) const;
    void NoteAllChanged();
    void Listen();
    void Sweep();
    void NoteLostShard(std::string_view text);
    std::string NewName();

    RedisAddress address;
    RedisDirectoryOptions options;
    mutable RedisDirectoryScripts scripts;
    /// The commands of every thread go over one connection, one at a time.
    mutable std::mutex commandLock;
    mutable RedisConnection commands;
    /// The listener's alone, once started.
    RedisConnection signals;

    mutable std::mutex stateLock;
    mutable std::map<std::string, uint64_t, std::less<>> changes;
    mutable std::map<std::string, CachedList, std::less<>> lists;
    std::vector<LostShard> lostShards;
    /// This process's shards, to register again should they be given up while alive.
    std::map<ShardId, ShardInfo> shards;
    std::mt19937_64 names{std::random_device{}()};

    std::atomic<bool> stopping = false;
    std::thread listener;
};

} // namespace ruckus

#pragma once

#include "RoomDirectory.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_map>

namespace ruckus {

/// The room directory of one process, shared by its shards: everything in memory behind one
/// lock. What `ruckus-server` runs with unless it is told to share a directory with others.
class LocalRoomDirectory final : public RoomDirectory {
public:
    /// `clock`: seconds on any steady clock, for the seats' expiry.
    LocalRoomDirectory(size_t maxRooms, std::function<double()> clock);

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

private:
    struct Record {
        DirectoryRoom room;
        std::string password;
    };
    /// The rooms of one game version, in creation order.
    struct Version {
        std::vector<std::unique_ptr<Record>> rooms;
        uint64_t changes = 0;
    };
    struct Promise {
        ShardId shard = 0;
        std::string gameVersion;
        std::string room;
        bool created = false;
        double expires = 0;
    };
    struct ShardEntry {
        ShardInfo info;
        /// Seats of the shard's rooms, promised ones too.
        size_t seats = 0;
    };

    Record* Find(const std::string& gameVersion, const std::string& name);
    /// The live shard with the most free seats; `preferred` among equals. None when all are full.
    std::optional<ShardId> PlaceRoom(ShardId preferred) const;
    /// Promises the next seat of the room to a new token.
    Seat PromiseSeat(Record& record, bool created);
    /// Frees one seat; the room goes with its last.
    void FreeSeat(const std::string& gameVersion, const std::string& room);
    void RemoveRoom(Version& version, const Record& record);
    void ExpireSeats(double now);
    std::string UniqueName(const Version& version);

    size_t maxRooms = 0;
    std::function<double()> clock;
    mutable std::mutex mutex;
    std::map<ShardId, ShardEntry> shards;
    ShardId nextShard = 1;
    std::map<std::string, Version, std::less<>> versions;
    std::unordered_map<std::string, Promise> promises;
    size_t roomCount = 0;
    std::mt19937_64 names{std::random_device{}()};
};

} // namespace ruckus

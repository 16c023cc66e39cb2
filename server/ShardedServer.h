#pragma once

#include "LocalRoomDirectory.h"
#include "ProcessFigures.h"
#include "RoomDirectory.h"
#include "RoomServer.h"
#include "ServerOptions.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ruckus {

/// The room server on every core: one shard (a RoomServer with its own transport host) per
/// worker thread, shard i on the options' port plus i, all sharing one room directory. Rooms and
/// their members live on one shard; any shard's lobby places rooms on any of them. Clients first
/// reach the first shard, on the options' port.
class ShardedServer {
public:
    /// With a room directory of its own, in this process.
    explicit ShardedServer(ServerOptions options);
    /// With a directory shared by other processes.
    ShardedServer(ServerOptions options, RoomDirectory& directory);
    ShardedServer(const ShardedServer&) = delete;
    ShardedServer& operator=(const ShardedServer&) = delete;

    /// One shard per core this process may run on.
    static size_t DefaultShardCount();

    /// Opens every shard's socket. False, with a log line, when one cannot be bound.
    bool Start();
    /// Steps every shard in turn on this thread (tests): waits up to timeoutMs for the first
    /// shard's traffic, then takes the others' as it is.
    void Service(uint32_t timeoutMs);
    /// Runs each shard on a thread of its own until `stop` is set, then tells every client
    /// goodbye and lets the goodbyes go out.
    void Run(const volatile std::sig_atomic_t& stop);
    /// Tells every client goodbye (Service() then lets it go out).
    void Shutdown();

    /// The lobby's port: the first shard's.
    uint16_t Port() const { return shards.front()->Port(); }
    size_t ShardCount() const { return shards.size(); }
    RoomServer& Shard(size_t index) { return *shards[index]; }
    const RoomServer& Shard(size_t index) const { return *shards[index]; }
    /// The first shard, whose options every shard shares.
    const RoomService& Rooms() const { return shards.front()->Rooms(); }
    /// The room of that name and game version on whichever shard holds it.
    const Room* FindRoom(std::string_view gameVersion, std::string_view name) const;
    /// The shard that holds the room; none when no shard does.
    std::optional<size_t> ShardOf(std::string_view gameVersion, std::string_view name) const;
    /// The network clock, the same on every shard.
    double Time() const { return shards.front()->Time(); }
    size_t ClientCount() const;
    size_t RoomCount() const;
    /// Every shard's figures, added up (call it only while no shard runs on its own thread).
    wire::ServerStats Stats() const;
    RoomDirectory& Directory() { return directory; }

private:
    ShardedServer(ServerOptions options, std::unique_ptr<LocalRoomDirectory> own, RoomDirectory* shared);
    /// Runs one shard until `stop` is set.
    void RunShard(RoomServer& shard, const volatile std::sig_atomic_t& stop);

    ServerOptions options;
    std::unique_ptr<LocalRoomDirectory> ownDirectory;
    RoomDirectory& directory;
    ProcessFigures figures;
    std::atomic<uint64_t> roomsOpened{0};
    std::vector<std::unique_ptr<RoomServer>> shards;
};

} // namespace ruckus

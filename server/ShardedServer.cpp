/*
 * Runs several RoomServer shards as one server. The constructors settle on one room directory and
 * build the shards around it, and Start opens them in order. Run gives each shard a thread, then
 * steps them all on the calling thread to send the goodbyes. The lookups and counts walk the
 * shards without taking a lock here.
 */
#include "ShardedServer.h"

#include "platform/core/Log.h"
#include "platform/net/MonotonicClock.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace ruckus {

namespace {

size_t ShardsOf(const ServerOptions& options) {
    return options.shards != 0 ? options.shards : ShardedServer::DefaultShardCount();
}

} // namespace

ShardedServer::ShardedServer(ServerOptions options)
    : ShardedServer(
          options,
          std::make_unique<LocalRoomDirectory>(options.maxRooms, [] { return MonotonicClock::Seconds(); }),
          nullptr) {}

ShardedServer::ShardedServer(ServerOptions options, RoomDirectory& directory)
    : ShardedServer(std::move(options), nullptr, &directory) {}

// The directory reference can bind to *ownDirectory because that member is declared, and so
// initialised, before it. The body and initialisers read this->options, since the parameter of
// that name has been moved from.
ShardedServer::ShardedServer(ServerOptions options, std::unique_ptr<LocalRoomDirectory> own,
                             RoomDirectory* shared)
    : options(std::move(options)), ownDirectory(std::move(own)),
      directory(shared != nullptr ? *shared : *ownDirectory), figures(ShardsOf(this->options)) {
    const size_t count = ShardsOf(this->options);
    for (size_t index = 0; index < count; ++index) {
        ServerOptions shard = this->options;
        // Port 5000 with three shards gives 5000, 5001 and 5002. Port 0 stays 0 so that the system
        // picks each one; adding the index would ask for ports 1 and 2.
        if (shard.port != 0) {
            shard.port = static_cast<uint16_t>(shard.port + index);
        }
        shards.push_back(std::make_unique<RoomServer>(shard, directory));
        shards.back()->SharePhases(roomsOpened);
    }
}

size_t ShardedServer::DefaultShardCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // A process pinned to 4 of 16 cores gets 4 shards. The fallback may report 0 when the count is
    // unknown, hence its minimum of 1.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return static_cast<size_t>(CPU_COUNT(&cores));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

bool ShardedServer::Start() {
    for (size_t index = 0; index < shards.size(); ++index) {
        if (!shards[index]->Start()) {
            return false;
        }
        shards[index]->ShareFigures(figures, index);
    }
    Log::Info("server", "{} shards on ports {} to {}, {} clients each at most", shards.size(), Port(),
              shards.back()->Port(), options.maxClients);
    return true;
}

void ShardedServer::Service(uint32_t timeoutMs) {
    for (size_t index = 0; index < shards.size(); ++index) {
        // Only the first shard waits, or the time-outs would add up: 20 ms over eight shards would
        // make a round last up to 160 ms.
        shards[index]->Service(index == 0 ? timeoutMs : 0);
    }
}

void ShardedServer::RunShard(RoomServer& shard, const volatile std::sig_atomic_t& stop) {
    while (stop == 0) {
        // The wait wakes up on traffic at once; the timeout only bounds how late a stop is seen.
        shard.Service(50);
    }
}

void ShardedServer::Run(const volatile std::sig_atomic_t& stop) {
    std::vector<std::thread> workers;
    workers.reserve(shards.size());
    for (const auto& shard : shards) {
        workers.emplace_back([this, &shard, &stop] { RunShard(*shard, stop); });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // The workers are joined by now, so this thread alone steps the shards. Ten rounds of at most
    // 20 ms limit the waiting to about 200 ms, less if the clients leave sooner.
    Shutdown();
    for (int round = 0; round < 10 && ClientCount() > 0; ++round) {
        Service(20);
    }
}

void ShardedServer::Shutdown() {
    for (const auto& shard : shards) {
        shard->Shutdown();
    }
}

std::optional<size_t> ShardedServer::ShardOf(std::string_view gameVersion, std::string_view name) const {
    for (size_t index = 0; index < shards.size(); ++index) {
        const auto& lobbies = shards[index]->Rooms().Lobbies();
        const auto lobby = lobbies.find(gameVersion);
        if (lobby != lobbies.end() && lobby->second->Find(name) != nullptr) {
            return index;
        }
    }
    return std::nullopt;
}

const Room* ShardedServer::FindRoom(std::string_view gameVersion, std::string_view name) const {
    const std::optional<size_t> shard = ShardOf(gameVersion, name);
    if (!shard) {
        return nullptr;
    }
    // ShardOf has just found this lobby, so the result is not compared with end(); that holds only
    // while the lobbies do not change between the two lookups.
    return shards[*shard]->Rooms().Lobbies().find(gameVersion)->second->Find(name);
}

size_t ShardedServer::ClientCount() const {
    size_t count = 0;
    for (const auto& shard : shards) {
        count += shard->ClientCount();
    }
    return count;
}

size_t ShardedServer::RoomCount() const {
    size_t count = 0;
    for (const auto& shard : shards) {
        count += shard->RoomCount();
    }
    return count;
}

wire::ServerStats ShardedServer::Stats() const {
    // Sums on a local board, leaving the shared figures as they are.
    ProcessFigures board(shards.size());
    for (size_t index = 0; index < shards.size(); ++index) {
        board.Publish(index, shards[index]->Stats());
    }
    return board.Total();
}

} // namespace ruckus

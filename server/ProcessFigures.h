#pragma once

#include "platform/net/Protocol.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace ruckus {

/// The figures of every shard of the process, so that any shard can answer a request for them
/// with the whole process's. Each shard hands in its own now and then from its thread; the
/// others' are as old as their last hand-in (a tenth of a second at most while they run).
class ProcessFigures {
public:
    explicit ProcessFigures(size_t shards);

    /// The shard's figures now.
    void Publish(size_t shard, const wire::ServerStats& stats);
    /// Counts added up; the process's own figures (CPU time, memory, uptime) as they are;
    /// the latency percentiles of every shard's deliveries together.
    wire::ServerStats Total() const;

private:
    struct Entry {
        wire::ServerStats stats;
        bool published = false;
    };

    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

} // namespace ruckus

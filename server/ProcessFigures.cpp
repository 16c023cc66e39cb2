/*
 * Keeps the last figures each shard handed in and merges them on request, under one lock, so a
 * total never sees a hand-in half written.
 */
#include "ProcessFigures.h"

#include "platform/net/LatencyHistogram.h"

#include <algorithm>

namespace ruckus {

ProcessFigures::ProcessFigures(size_t shards) : entries(shards) {}

void ProcessFigures::Publish(size_t shard, const wire::ServerStats& stats) {
    const std::lock_guard lock(mutex);
    if (shard < entries.size()) {
        // A hand-in replaces the shard's last one, so its counts must be totals to date, not the
        // growth since then.
        entries[shard] = Entry{stats, true};
    }
}

wire::ServerStats ProcessFigures::Total() const {
    const std::lock_guard lock(mutex);
    wire::ServerStats total;
    total.shards = 0;
    LatencyHistogram latency;
    for (const Entry& entry : entries) {
        if (!entry.published) {
            continue;
        }
        const wire::ServerStats& stats = entry.stats;
        total.shards += 1;
        // The shards share one process, so adding these would count it several times: hand-ins of
        // 40 s and 41 s of CPU time give 41, not 81.
        total.uptimeSeconds = std::max(total.uptimeSeconds, stats.uptimeSeconds);
        total.cpuSeconds = std::max(total.cpuSeconds, stats.cpuSeconds);
        total.peakMemoryBytes = std::max(total.peakMemoryBytes, stats.peakMemoryBytes);
        total.residentMemoryBytes = std::max(total.residentMemoryBytes, stats.residentMemoryBytes);
        total.deliveries += stats.deliveries;
        total.receivedMessages += stats.receivedMessages;
        total.datagramsSent += stats.datagramsSent;
        total.bytesSent += stats.bytesSent;
        total.malformedMessages += stats.malformedMessages;
        total.clients += stats.clients;
        total.rooms += stats.rooms;
        total.peakRooms += stats.peakRooms;
        total.droppedFrames += stats.droppedFrames;
        total.budgetClosures += stats.budgetClosures;
        total.logLinesLeftOut += stats.logLinesLeftOut;
        // Percentiles of separate shards cannot be joined into one, so the counts are merged and
        // the percentiles read from the sum.
        latency.AddCounts(stats.relayLatencyCounts);
    }
    total.relayMedianMicros = latency.PercentileMicros(0.5);
    total.relayP99Micros = latency.PercentileMicros(0.99);
    total.relayLatencyCounts = latency.Counts();
    return total;
}

} // namespace ruckus

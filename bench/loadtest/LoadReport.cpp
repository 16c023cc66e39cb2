/*
 * Merges the JSON lines of the worker processes with snapshots of the servers' counters and prints
 * the result. Calls are keyed by room and actor, so a sender in one worker is matched with
 * receivers in others, and losses come from comparing the totals. Server figures are differences
 * between two snapshots, save for the peaks and the shard count. Add the workers and servers
 * before asking for Text or Lost, as a missing worker would distort both sides of the count.
 */
#include "LoadReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <thread>

namespace ruckus {

// Parsing without exceptions turns a line that is not JSON, such as "ready", into a value that is
// no object, so it is refused before anything is added. The rows are the ones LoadWorker::Report
// writes: room, actor and calls under "sent"; room, sender, received and out of order under
// "received".
bool LoadReport::AddWorker(const std::string& line) {
    const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    if (!report.is_object() || !report.contains("sent")) {
        return false;
    }
    clients += report.value("clients", 0);
    failed += report.value("failed", 0);
    // The workers run side by side, so their times are not added.
    seconds = std::max(seconds, report.value("seconds", 0.0));
    for (const auto& entry : report["sent"]) {
        sent[{entry[0].get<int>(), entry[1].get<int32_t>()}] += entry[2].get<int64_t>();
        // Each client sends exactly one "sent" row, even with no calls, so counting rows counts
        // members. Failed clients have a row too, and copies they did not get count as lost.
        members[entry[0].get<int>()] += 1;
    }
    for (const auto& entry : report["received"]) {
        received[{entry[0].get<int>(), entry[1].get<int32_t>()}] += entry[2].get<int64_t>();
        outOfOrder += entry[3].get<int64_t>();
    }
    for (const auto& bytes : report["bytesDown"]) {
        bytesDown.push_back(bytes.get<uint64_t>());
    }
    latency.AddCounts(report["latency"].get<std::vector<uint64_t>>());
    samplesSent += report.value("samplesSent", int64_t{0});
    samplesReceived += report.value("samplesReceived", int64_t{0});
    return true;
}

void LoadReport::AddServerFigures(std::string name, const wire::ServerStats& baseline,
                                  const wire::ServerStats& start, const wire::ServerStats& end) {
    servers.push_back(ServerFigures{std::move(name), baseline, start, end});
}

LoadReport::ServerFigures LoadReport::Total() const {
    ServerFigures total{"all", {}, {}, {}};
    // The loop adds to the shards, so they must start at 0 whatever ServerStats sets by default.
    total.baseline.shards = total.start.shards = total.end.shards = 0;
    for (const ServerFigures& server : servers) {
        for (auto [sum, part] :
             {std::pair{&total.baseline, &server.baseline}, std::pair{&total.start, &server.start},
              std::pair{&total.end, &server.end}}) {
            // The processes run at the same time: two servers with 5000 deliveries each in the
            // same 10 s make 1000 per second, where added uptimes would give 500.
            sum->uptimeSeconds = std::max(sum->uptimeSeconds, part->uptimeSeconds);
            sum->cpuSeconds += part->cpuSeconds;
            sum->deliveries += part->deliveries;
            sum->datagramsSent += part->datagramsSent;
            // Each process may peak at another moment, so the sums of peaks are upper bounds for
            // all together.
            sum->peakRooms += part->peakRooms;
            sum->peakMemoryBytes += part->peakMemoryBytes;
            sum->shards += part->shards;
            LatencyHistogram merged;
            merged.AddCounts(sum->relayLatencyCounts);
            merged.AddCounts(part->relayLatencyCounts);
            sum->relayLatencyCounts = merged.Counts();
        }
    }
    return total;
}

void LoadReport::SetMachineLoad(double atStart, double atEnd) {
    loadAtStart = atStart;
    loadAtEnd = atEnd;
}

// Each call should reach every other member of the room once, whatever its target kind: 10 calls
// among 4 members make 30 copies, and with 28 received 2 are lost. A sender nobody heard has no
// entry in received and counts as 0 arrived.
int64_t LoadReport::Lost() const {
    int64_t lost = 0;
    for (const auto& [sender, calls] : sent) {
        const int receivers = members.at(sender.first) - 1;
        const auto arrived = received.find(sender);
        lost += calls * receivers - (arrived != received.end() ? arrived->second : 0);
    }
    return lost;
}

std::string LoadReport::ServerText(const ServerFigures& figures, size_t processes) {
    const wire::ServerStats& start = figures.start;
    const wire::ServerStats& end = figures.end;
    // The lower bound keeps the division defined when both snapshots have the same uptime.
    const double window = std::max(end.uptimeSeconds - start.uptimeSeconds, 1e-9);
    const double deliveries = static_cast<double>(end.deliveries - start.deliveries);
    const double cpu = end.cpuSeconds - start.cpuSeconds;
    const double datagrams = static_cast<double>(end.datagramsSent - start.datagramsSent);
    const double rooms = std::max<double>(end.peakRooms, 1);
    std::string text;
    if (processes > 1) {
        text += fmt::format("  server {} ({} shards)\n", figures.name, end.shards);
    } else {
        text += fmt::format("  server shards (worker threads)   {}\n", end.shards);
    }
    text += fmt::format("  relayed messages per second      {:.0f} (deliveries to a client)\n",
                        deliveries / window);
    text +=
        fmt::format("  server CPU per million relayed   {:.3f} s ({:.2f} CPU s over {:.1f} s, all threads)\n",
                    deliveries > 0 ? cpu / deliveries * 1e6 : 0.0, cpu, window);
    text += fmt::format("  server datagrams per delivery    {:.3f}\n",
                        deliveries > 0 ? datagrams / deliveries : 0.0);
    // The percentiles of the run alone: the counts at its end less those at its start.
    std::vector<uint64_t> during = end.relayLatencyCounts;
    // End counts {5, 9} less start counts {2, 4} leave {3, 5}. The min keeps an unsigned count
    // from wrapping below 0, and buckets the start does not have stay whole.
    for (size_t bucket = 0; bucket < std::min(during.size(), start.relayLatencyCounts.size()); ++bucket) {
        during[bucket] -= std::min(during[bucket], start.relayLatencyCounts[bucket]);
    }
    LatencyHistogram run;
    run.AddCounts(during);
    text += fmt::format(
        "  added relay latency (in server)  median {:.3f} ms, 99th percentile {:.3f} ms over the run\n",
        run.PercentileMicros(0.5) / 1000, run.PercentileMicros(0.99) / 1000);
    // Memory is converted to double before subtracting, so a peak below the baseline shows as
    // negative and does not wrap. From 20 MiB idle to 30 MiB with 100 rooms is 10240 / 100 = 102.4
    // KiB per room.
    text += fmt::format(
        "  server peak memory               {:.1f} MiB, {:.1f} KiB per room above the idle server\n",
        end.peakMemoryBytes / 1048576.0,
        (static_cast<double>(end.peakMemoryBytes) - static_cast<double>(figures.baseline.peakMemoryBytes)) /
            1024 / rooms);
    return text;
}

std::string LoadReport::Text(const LoadOptions& options) const {
    // A sorted copy, so that back() is the maximum for the last line.
    std::vector<uint64_t> down = bytesDown;
    std::sort(down.begin(), down.end());
    // 125000 bytes in 10 s are 1000000 bits, or 100 kbit/s.
    const auto kbits = [&](uint64_t bytes) {
        return static_cast<double>(bytes) * 8 / 1000 / std::max(seconds, 1e-9);
    };
    // The uint64_t start value makes accumulate add in 64 bits; a plain 0 would add in int.
    const double meanDown =
        down.empty() ? 0 : kbits(std::accumulate(down.begin(), down.end(), uint64_t{0}) / down.size());

    std::string text;
    text += fmt::format(
        "ruckus-loadtest: {} clients in {} rooms for {:.1f} s ({} failed), {} Hz state, {} calls/s\n",
        clients, options.rooms, seconds, failed, options.streamRate, options.callRate);
    text += fmt::format(
        "  machine load average (1 minute)  {:.1f} at the start, {:.1f} at the end, on {} cores\n",
        loadAtStart, loadAtEnd, std::thread::hardware_concurrency());
    if (servers.size() > 1) {
        for (const ServerFigures& server : servers) {
            text += ServerText(server, servers.size());
        }
    }
    // The process count goes along with the total too, so that with several servers it gets its
    // own "all" heading.
    text += ServerText(servers.size() == 1 ? servers.front() : Total(), servers.size());
    text += fmt::format("  call latency, sender to receiver median {:.3f} ms, 99th percentile {:.3f} ms\n",
                        latency.PercentileMicros(0.5) / 1000, latency.PercentileMicros(0.99) / 1000);
    text += fmt::format("  reliable calls lost              {}\n", Lost());
    text += fmt::format("  reliable calls out of order      {}\n", outOfOrder);
    // Uses the average room: 100 clients in 10 rooms have 9 others each, so 1000 samples should
    // make 9000 arrivals, and 8910 are 99 %. The floor of 1 avoids dividing by zero when each room
    // has one client.
    text +=
        fmt::format("  state samples delivered          {:.2f} % of {} sent to each other player\n",
                    samplesSent > 0 ? 100.0 * samplesReceived /
                                          (static_cast<double>(samplesSent) *
                                           std::max(1.0, static_cast<double>(clients) / options.rooms - 1))
                                    : 0.0,
                    samplesSent);
    text += fmt::format("  down per client, headers incl.   mean {:.1f} kbit/s, max {:.1f} kbit/s\n",
                        meanDown, down.empty() ? 0.0 : kbits(down.back()));
    return text;
}

} // namespace ruckus

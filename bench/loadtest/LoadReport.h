#pragma once

#include "LoadOptions.h"

#include "platform/net/LatencyHistogram.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ruckus {

/// The workers' reports and the server's figures, summed up and printed.
class LoadReport {
public:
    /// Adds one worker's JSON line; false when it is not a report.
    bool AddWorker(const std::string& line);
    /// The figures of one server process: before the clients came, when the run started and
    /// when it ended. Each process is reported on its own, and all together.
    void AddServerFigures(std::string name, const wire::ServerStats& baseline, const wire::ServerStats& start,
                          const wire::ServerStats& end);
    /// The machine's one-minute load average when the run started and when it ended: on a shared
    /// machine the figures mean little without it.
    void SetMachineLoad(double atStart, double atEnd);

    std::string Text(const LoadOptions& options) const;
    /// Reliable calls that never arrived, or arrived out of order: both must be 0.
    int64_t Lost() const;
    int64_t OutOfOrder() const { return outOfOrder; }

private:
    struct ServerFigures {
        std::string name;
        wire::ServerStats baseline;
        wire::ServerStats start;
        wire::ServerStats end;
    };

    /// The server's lines of the report, for one process or (added up) for all.
    static std::string ServerText(const ServerFigures& figures, size_t processes);
    /// Every process's figures added up.
    ServerFigures Total() const;

    int clients = 0;
    int failed = 0;
    double seconds = 0;
    /// Calls sent, by (room, actor).
    std::map<std::pair<int, int32_t>, int64_t> sent;
    /// Calls received, by (room, sender), summed over the receivers.
    std::map<std::pair<int, int32_t>, int64_t> received;
    /// Receivers per room, to know how many copies each call should have made.
    std::map<int, int> members;
    int64_t outOfOrder = 0;
    int64_t samplesSent = 0;
    int64_t samplesReceived = 0;
    std::vector<uint64_t> bytesDown;
    LatencyHistogram latency;
    std::vector<ServerFigures> servers;
    double loadAtStart = 0;
    double loadAtEnd = 0;
};

} // namespace ruckus

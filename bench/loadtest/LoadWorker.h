#pragma once

#include "LoadClient.h"
#include "LoadOptions.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {

/// One process's share of the simulated players. It tells the parent "ready" once its clients
/// are in their rooms, starts sending on "go", and after the run and a drain writes its report
/// as one line of JSON.
class LoadWorker {
public:
    /// Clients worker, worker + workers, ... of the whole test.
    LoadWorker(const LoadOptions& options, int worker, int commandFd, int reportFd);
    int Run();

private:
    static constexpr double SetupLimitSeconds = 300;
    /// Clients on their way into their rooms at once.
    static constexpr int MaxJoining = 64;
    static constexpr double DrainSeconds = 2;

    void StepAll(bool sending);
    /// Starts clients until MaxJoining are on their way in.
    void StartMore();
    bool AllReady() const;
    bool ReceivedGo();
    std::string Report(double measuredSeconds) const;

    const LoadOptions& options;
    int commandFd;
    int reportFd;
    std::vector<std::unique_ptr<LoadClient>> clients;
    std::string pending;
    /// The stream tick of each room in the current sweep.
    static constexpr int64_t NoTick = std::numeric_limits<int64_t>::min();
    std::vector<int64_t> roomTicks;
};

} // namespace ruckus

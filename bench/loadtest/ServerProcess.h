#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ruckus {

/// A ruckus-server of its own on a loopback port, for tools that measure the server from the
/// outside: its resident memory, whether it still runs, and the size of its log.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Starts `binary` on 127.0.0.1:`port` with the further `arguments`, its output into
    /// `logPath`. False when it cannot start.
    bool Start(const std::string& binary, uint16_t port, const std::string& logPath,
               const std::vector<std::string>& arguments = {});
    void Stop();
    bool Running() const;
    /// Resident memory in bytes; 0 when it is not running.
    uint64_t ResidentBytes() const;
    uint64_t LogBytes() const;

private:
    pid_t pid = 0;
    std::string log;
};

} // namespace ruckus

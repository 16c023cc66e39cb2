#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruckus::test {

/// A program the test starts and always ends: stopped politely, or killed as a crash would.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Runs `argv` (the program's path first) with its output into `logPath`.
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& logPath);
    /// Asks it to stop, and kills it when it has not within a few seconds.
    void Stop();
    /// Ends it at once, as a crash or a pulled plug would.
    void Kill();
    bool Running();
    /// Waits up to `limit` for it to end by itself; its exit status, or none while it runs on.
    std::optional<int> ExitStatus(std::chrono::milliseconds limit);
    /// What it wrote so far.
    std::string Output() const;

private:
    void Reap(int signal, int waitRounds);

    pid_t pid = 0;
    std::filesystem::path log;
};

} // namespace ruckus::test

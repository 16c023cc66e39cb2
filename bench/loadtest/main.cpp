// ruckus-loadtest: simulated players against a running ruckus-server, and the figures of the run.

#include "LoadOptions.h"
#include "LoadReport.h"
#include "LoadWorker.h"
#include "ServerProcess.h"

#include "platform/core/Log.h"
#include "platform/net/MonotonicClock.h"
#include "platform/net/NetClient.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ruckus;

struct WorkerProcess {
    pid_t pid = 0;
    int commands = -1;
    int reports = -1;
    std::string received;
    bool done = false;
};

/// Steps the observer until `done`, for at most `seconds`.
bool StepUntil(NetClient& observer, double seconds, const std::function<bool()>& done) {
    const double limit = MonotonicClock::Seconds() + seconds;
    while (!done()) {
        if (MonotonicClock::Seconds() > limit) {
            return false;
        }
        observer.Service();
        usleep(1000);
    }
    return true;
}

std::optional<wire::ServerStats> AskStats(NetClient& observer) {
    std::optional<wire::ServerStats> stats;
    const Subscription answer =
        observer.StatsReceived.Add([&](const wire::ServerStats& figures) { stats = figures; });
    observer.RequestStats();
    StepUntil(observer, 10, [&] { return stats.has_value(); });
    return stats;
}

/// The machine's one-minute load average; 0 when the system does not tell.
double MachineLoad() {
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = 0;
        }
        std::fclose(file);
    }
    return load;
}

/// A UDP port on 127.0.0.1 that nothing is bound to right now; 0 when there is none.
uint16_t FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (probe >= 0) {
        close(probe);
    }
    return port;
}

/// Reads what the worker wrote so far; true once it closed its end.
bool ReadReports(WorkerProcess& worker) {
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(worker.reports, buffer, sizeof buffer);
        if (count > 0) {
            worker.received.append(buffer, static_cast<size_t>(count));
        } else {
            return count == 0;
        }
    }
}

std::optional<WorkerProcess> StartWorker(const LoadOptions& options, int index) {
    int commands[2];
    int reports[2];
    if (pipe(commands) != 0 || pipe(reports) != 0) {
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        close(commands[1]);
        close(reports[0]);
        Log::SetPrintLevel(LogType::Error);
        const int code = LoadWorker(options, index, commands[0], reports[1]).Run();
        _exit(code);
    }
    close(commands[0]);
    close(reports[1]);
    fcntl(reports[0], F_SETFL, fcntl(reports[0], F_GETFL) | O_NONBLOCK);
    return WorkerProcess{pid, commands[1], reports[0], {}, false};
}

int Run(const LoadOptions& options) {
    NetClient observer(options.server);
    observer.SetNickName("loadtest-observer");
    if (!observer.Connect("loadtest-observer") ||
        !StepUntil(observer, 10, [&] { return observer.State() == ClientState::ConnectedToMaster; })) {
        std::fprintf(stderr, "ruckus-loadtest: no server answers at %s\n", options.server.Text().c_str());
        return 1;
    }
    const std::optional<wire::ServerStats> baseline = AskStats(observer);

    std::vector<WorkerProcess> workers;
    for (int index = 0; index < std::min(options.workers, options.clients); ++index) {
        std::optional<WorkerProcess> worker = StartWorker(options, index);
        if (!worker) {
            std::perror("ruckus-loadtest: cannot start a worker");
            return 1;
        }
        workers.push_back(*worker);
    }
    std::printf("ruckus-loadtest: %zu workers are connecting %d clients...\n", workers.size(),
                options.clients);
    std::fflush(stdout);
    const auto allSaid = [&](const std::string& word) {
        return std::all_of(workers.begin(), workers.end(), [&](WorkerProcess& worker) {
            worker.done = ReadReports(worker) || worker.done;
            return worker.received.find(word) != std::string::npos;
        });
    };
    if (!StepUntil(observer, 180, [&] { return allSaid("ready\n") || allSaid("stuck\n"); }) ||
        !allSaid("ready\n")) {
        std::fprintf(stderr, "ruckus-loadtest: the clients did not all get into their rooms\n");
    }
    const std::optional<wire::ServerStats> start = AskStats(observer);
    const double loadAtStart = MachineLoad();
    for (WorkerProcess& worker : workers) {
        worker.received.clear();
        if (write(worker.commands, "go\n", 3) != 3) {
            std::perror("ruckus-loadtest: cannot start a worker's run");
        }
    }
    const double runEnd = MonotonicClock::Seconds() + options.seconds;
    StepUntil(observer, options.seconds + 1, [&] { return MonotonicClock::Seconds() >= runEnd; });
    const std::optional<wire::ServerStats> end = AskStats(observer);
    const double loadAtEnd = MachineLoad();

    LoadReport report;
    StepUntil(observer, 60, [&] {
        return std::all_of(workers.begin(), workers.end(), [](WorkerProcess& worker) {
            worker.done = ReadReports(worker) || worker.done;
            return worker.done;
        });
    });
    for (const WorkerProcess& worker : workers) {
        waitpid(worker.pid, nullptr, 0);
        if (!report.AddWorker(worker.received)) {
            std::fprintf(stderr, "ruckus-loadtest: a worker sent no report\n");
        }
    }
    if (!baseline || !start || !end) {
        std::fprintf(stderr, "ruckus-loadtest: the server did not send its figures\n");
        return 1;
    }
    report.SetServerFigures(*baseline, *start, *end);
    report.SetMachineLoad(loadAtStart, loadAtEnd);
    std::fputs(report.Text(options).c_str(), stdout);
    return report.Lost() == 0 && report.OutOfOrder() == 0 ? 0 : 3;
}

} // namespace

/// Runs the test against a server of its own, started for it on a free loopback port.
int RunWithOwnServer(LoadOptions options) {
    const uint16_t port = FreeLoopbackPort();
    const std::string log = fmt::format("/tmp/ruckus-loadtest-{}-server.log", getpid());
    ServerProcess server;
    if (port == 0 || !server.Start(options.serverBinary, port, log)) {
        std::fprintf(stderr, "ruckus-loadtest: cannot start %s\n", options.serverBinary.c_str());
        return 1;
    }
    options.server = ServerAddress{"127.0.0.1", port};
    const int code = Run(options);
    if (!server.Running()) {
        std::fprintf(stderr, "ruckus-loadtest: the server stopped during the run (its log: %s)\n",
                     log.c_str());
        return code == 0 ? 1 : code;
    }
    server.Stop();
    std::remove(log.c_str());
    return code;
}

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<LoadOptions> options = LoadOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ruckus-loadtest: %s\n%s", error.c_str(), LoadOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(LoadOptions::Usage().c_str(), stdout);
        return 0;
    }
    Log::SetPrintLevel(LogType::Warning);
    return options->serverBinary.empty() ? Run(*options) : RunWithOwnServer(*options);
}

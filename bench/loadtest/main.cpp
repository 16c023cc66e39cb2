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
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ruckus;

// The parent's side of one worker: the write end of its command pipe, the read end of its report
// pipe, and the text read so far. Once set, done stays set, because it records that the worker
// closed its end.
struct WorkerProcess {
    pid_t pid = 0;
    int commands = -1;
    int reports = -1;
    std::string received;
    bool done = false;
};

/// Steps the observer until `done`, for at most `seconds`.
bool StepUntil(NetClient& observer, double seconds, const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds succeeds even with no
    // time left. The 1 ms sleep keeps the wait from taking a whole core away from the clients and
    // servers being measured.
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

// Subscribes before it asks, so the answer cannot slip past, and keeps the subscription until the
// wait is over. The result is empty when no figures arrive within ten seconds.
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

/// Whether nothing is bound to the UDP port on 127.0.0.1 right now (0: any free port, which
/// `port` then names).
bool FreeLoopbackPort(uint16_t& port) {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // With port 0 the system picks a free port at bind, and getsockname is what reveals which one.
    // A failed socket call gives -1, which stops the chain before bind.
    const bool free = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (free) {
        port = ntohs(address.sin_port);
    }
    if (probe >= 0) {
        close(probe);
    }
    return free;
}

/// The first of `count` consecutive UDP ports on 127.0.0.1 that nothing is bound to right now
/// (a server's shards); 0 when none were found.
uint16_t FreeLoopbackPorts(uint16_t count) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint16_t first = 0;
        // Leaves room for the whole run of ports below 65536. With a count of 4 the highest first
        // port accepted is 65531, whose run ends at 65534, so first + offset cannot wrap around.
        if (!FreeLoopbackPort(first) || first > 65535 - count) {
            continue;
        }
        bool all = true;
        for (uint16_t offset = 1; offset < count && all; ++offset) {
            uint16_t next = static_cast<uint16_t>(first + offset);
            all = FreeLoopbackPort(next);
        }
        if (all) {
            return first;
        }
    }
    return 0;
}

/// Shards of each server the test starts: as asked, or the server's default (one per core).
size_t ShardsOf(const LoadOptions& options) {
    // Without a number from the options, this counts the cores this process may run on, which can
    // be fewer than the machine has. When the system does not tell, it assumes 16.
    if (options.serverShards > 0) {
        return static_cast<size_t>(options.serverShards);
    }
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? static_cast<size_t>(CPU_COUNT(&cores)) : 16;
}

/// Reads what the worker wrote so far; true once it closed its end.
bool ReadReports(WorkerProcess& worker) {
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(worker.reports, buffer, sizeof buffer);
        if (count > 0) {
            worker.received.append(buffer, static_cast<size_t>(count));
        } else {
            // A count of 0 means that every write end is closed. A negative count is normally just
            // an empty non-blocking pipe, so the caller comes back later for more.
            return count == 0;
        }
    }
}

// Forks a worker joined to the parent by two pipes, one for commands and one for reports. The
// child runs its LoadWorker and never returns from here; the parent gets the pipe ends it needs.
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
        // Leaves without running exit handlers or flushing stdio, because the child holds copies
        // of the parent's buffers and objects, which are the parent's to finish.
        _exit(code);
    }
    close(commands[0]);
    // The parent must give up its own copy of the write end, or ReadReports would never see the
    // end of the pipe. Doing it before the next fork also keeps later workers from inheriting it.
    close(reports[1]);
    // Reads must not block: the parent polls the pipes between calls that keep the observers'
    // links alive.
    fcntl(reports[0], F_SETFL, fcntl(reports[0], F_GETFL) | O_NONBLOCK);
    return WorkerProcess{pid, commands[1], reports[0], {}, false};
}

/// One server process as the test watches it: a client that asks for its figures.
struct Observed {
    // Three snapshots are taken of each server: the baseline before any client connects, the start
    // once the clients have had their time to join, and the end when the sending time is over.
    explicit Observed(const ServerAddress& address) : address(address), observer(address) {}

    ServerAddress address;
    NetClient observer;
    std::optional<wire::ServerStats> baseline;
    std::optional<wire::ServerStats> start;
    std::optional<wire::ServerStats> end;
};

/// Asks every process for its figures; `slot` picks where they go.
void AskAll(std::vector<std::unique_ptr<Observed>>& servers,
            std::optional<wire::ServerStats> Observed::*slot) {
    // The servers are asked one after another, each with its own wait, so the snapshots of several
    // servers are not from exactly the same moment. A server that does not answer leaves its slot
    // empty.
    for (const auto& server : servers) {
        (*server).*slot = AskStats(server->observer);
    }
}

/// Keeps the observers' links alive while the test waits for something else.
bool StepAllUntil(std::vector<std::unique_ptr<Observed>>& servers, double seconds,
                  const std::function<bool()>& done) {
    for (size_t index = 1; index < servers.size(); ++index) {
        servers[index]->observer.Service();
    }
    // StepUntil services only the first observer, so the others are serviced inside the condition,
    // which it evaluates on every pass. The list must hold at least one server.
    return StepUntil(servers.front()->observer, seconds, [&] {
        for (size_t index = 1; index < servers.size(); ++index) {
            servers[index]->observer.Service();
        }
        return done();
    });
}

// Takes the test through its phases: observers connect, workers bring their clients in, all get
// "go", the run is timed, and the reports are gathered. Returns 1 when a server or worker fails, 3
// when messages were lost or out of order, and 0 otherwise.
int Run(const LoadOptions& options) {
    std::vector<std::unique_ptr<Observed>> servers;
    for (const ServerAddress& address : options.servers) {
        // The vector holds pointers so that each NetClient stays at its address while the list
        // grows.
        auto& server = *servers.emplace_back(std::make_unique<Observed>(address));
        server.observer.SetNickName("loadtest-observer");
        if (!server.observer.Connect("loadtest-observer") || !StepUntil(server.observer, 10, [&] {
                return server.observer.State() == ClientState::ConnectedToMaster;
            })) {
            std::fprintf(stderr, "ruckus-loadtest: no server answers at %s\n", address.Text().c_str());
            return 1;
        }
    }
    AskAll(servers, &Observed::baseline);

    std::vector<WorkerProcess> workers;
    // No worker is started without a client: 8 workers for 3 clients become 3 processes.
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
    // Tests whether every worker's text contains the word, reading new text on the way. It stops
    // at the first worker without the word, so later pipes may wait for another pass. ReadReports
    // stands first in the || so that it still reads when done is already set.
    const auto allSaid = [&](const std::string& word) {
        return std::all_of(workers.begin(), workers.end(), [&](WorkerProcess& worker) {
            worker.done = ReadReports(worker) || worker.done;
            return worker.received.find(word) != std::string::npos;
        });
    };
    if (!StepAllUntil(servers, 600, [&] { return allSaid("ready\n") || allSaid("stuck\n"); }) ||
        !allSaid("ready\n")) {
        std::fprintf(stderr, "ruckus-loadtest: the clients did not all get into their rooms\n");
    }
    // These figures are taken before "go", so that the traffic of joining falls before the
    // measured span.
    AskAll(servers, &Observed::start);
    const double loadAtStart = MachineLoad();
    for (WorkerProcess& worker : workers) {
        // Drops the "ready" line, so that received later holds only the report that AddWorker
        // parses.
        worker.received.clear();
        if (write(worker.commands, "go\n", 3) != 3) {
            std::perror("ruckus-loadtest: cannot start a worker's run");
        }
    }
    const double runEnd = MonotonicClock::Seconds() + options.seconds;
    // The limit lies one second past the run's end, so normally the condition ends the wait and
    // not the limit.
    StepAllUntil(servers, options.seconds + 1, [&] { return MonotonicClock::Seconds() >= runEnd; });
    AskAll(servers, &Observed::end);
    const double loadAtEnd = MachineLoad();

    LoadReport report;
    // Takes in the reports while waiting, because a worker whose report is larger than the pipe's
    // buffer can finish writing only if someone reads. The end of the pipe marks a report as
    // complete.
    StepAllUntil(servers, 60, [&] {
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
    for (const auto& server : servers) {
        if (!server->baseline || !server->start || !server->end) {
            std::fprintf(stderr, "ruckus-loadtest: the server at %s did not send its figures\n",
                         server->address.Text().c_str());
            return 1;
        }
        report.AddServerFigures(server->address.Text(), *server->baseline, *server->start, *server->end);
    }
    report.SetMachineLoad(loadAtStart, loadAtEnd);
    std::fputs(report.Text(options).c_str(), stdout);
    return report.Lost() == 0 && report.OutOfOrder() == 0 ? 0 : 3;
}

} // namespace

/// Runs the test against server processes of its own, started for it on free loopback ports:
/// each takes its shards' ports from its own on.
int RunWithOwnServers(LoadOptions options) {
    // Works on its own copy of the options, because the server list is replaced by the servers
    // started here. On an early return the ServerProcess destructors stop those already running.
    std::vector<std::unique_ptr<ServerProcess>> processes;
    std::vector<std::string> logs;
    std::vector<std::string> arguments;
    if (options.serverShards > 0) {
        arguments = {"--shards", std::to_string(options.serverShards)};
    }
    if (!options.serverDirectory.empty()) {
        arguments.insert(arguments.end(), {"--directory", options.serverDirectory});
    }
    options.servers.clear();
    for (int index = 0; index < options.processes; ++index) {
        const uint16_t port = FreeLoopbackPorts(static_cast<uint16_t>(ShardsOf(options)));
        logs.push_back(fmt::format("/tmp/ruckus-loadtest-{}-server-{}.log", getpid(), index));
        auto& process = *processes.emplace_back(std::make_unique<ServerProcess>());
        if (port == 0 || !process.Start(options.serverBinary, port, logs.back(), arguments)) {
            std::fprintf(stderr, "ruckus-loadtest: cannot start %s\n", options.serverBinary.c_str());
            return 1;
        }
        options.servers.push_back(ServerAddress{"127.0.0.1", port});
    }
    const int code = Run(options);
    int result = code;
    // Looks for servers that died before stopping the rest. A dead server's log is kept and named
    // in the message, while the log of one that lasted is removed.
    for (size_t index = 0; index < processes.size(); ++index) {
        if (!processes[index]->Running()) {
            std::fprintf(stderr, "ruckus-loadtest: a server stopped during the run (its log: %s)\n",
                         logs[index].c_str());
            // A stopped server turns a success into 1, but an earlier failure keeps its code: 0
            // becomes 1, and 3 stays 3.
            result = code == 0 ? 1 : code;
            continue;
        }
        processes[index]->Stop();
        std::remove(logs[index].c_str());
    }
    return result;
}

/// Each client is a socket: ten thousand of them need more than the usual 1,024 open files.
void RaiseOpenFileLimit() {
    rlimit limit{};
    // A process may raise its soft limit up to the hard limit without privileges. This has to
    // happen before any fork, since the workers and the servers inherit the limit.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Exits with 2 for options that cannot be parsed and with 0 after printing the help. Otherwise the
// exit code is that of the run, against servers already running or, when a server binary is named,
// against its own.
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
    RaiseOpenFileLimit();
    return options->serverBinary.empty() ? Run(*options) : RunWithOwnServers(*options);
}

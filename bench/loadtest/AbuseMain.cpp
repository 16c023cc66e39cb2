// ruckus-abuse: hostile clients against a ruckus-server of its own on loopback, one kind of
// abuse after the other, and what each did to the server and to two honest players in play.

#include "Floods.h"
#include "HonestPlayers.h"
#include "ServerProcess.h"

#include "platform/core/CommandLinePairs.h"
#include "platform/core/Log.h"
#include "platform/core/TextNumber.h"
#include "platform/net/MonotonicClock.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ruckus;

struct AbuseOptions {
    std::string serverBinary;
    std::string flood = "all";
    double seconds = 60;
    /// How long the server is watched after a flood, for its memory to come back.
    double recoverySeconds = 12;
    uint16_t port = 28790;
    bool help = false;
};

std::string Usage() {
    std::string floods;
    for (const Flood& flood : Floods()) {
        floods += fmt::format("  {:<13} {}\n", flood.name, flood.what);
    }
    return "Usage: ruckus-abuse [--flood NAME|all] [--seconds S] [--recovery S] [--port N] [--server-binary "
           "PATH]\n"
           "Starts ruckus-server (by default the one of this build) on 127.0.0.1, puts two honest players "
           "in\n"
           "a room, and runs each flood for S seconds (default 60) from loopback addresses. Prints, per "
           "flood,\n"
           "the honest players' round trip before and during it, their lost calls and bandwidth, the "
           "server's\n"
           "resident memory idle, at its peak and after the flood, its log's growth, and the outcome.\n"
           "Floods:\n" +
           floods;
}

std::string DefaultServerBinary() {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return "ruckus-server";
    }
    // The tool lives in bench/loadtest/ of the build folder, the server at its top.
    return (std::filesystem::path(std::string(self, static_cast<size_t>(length))).parent_path() / ".." /
            ".." / "ruckus-server")
        .lexically_normal()
        .string();
}

std::optional<AbuseOptions> Parse(const std::vector<std::string_view>& args, std::string& error) {
    AbuseOptions options;
    options.serverBinary = DefaultServerBinary();
    const auto apply = [&options](std::string_view arg, std::string_view value) -> std::optional<bool> {
        if (arg == "--flood") {
            options.flood = std::string(value);
            return value == "all" || std::any_of(Floods().begin(), Floods().end(),
                                                 [&](const Flood& flood) { return flood.name == value; });
        }
        if (arg == "--seconds") {
            return ParseNumber(value, options.seconds, 1.0, 3600.0);
        }
        if (arg == "--recovery") {
            return ParseNumber(value, options.recoverySeconds, 1.0, 600.0);
        }
        if (arg == "--port") {
            return ParseNumber<uint16_t>(value, options.port, 1024, 65000);
        }
        if (arg == "--server-binary") {
            options.serverBinary = std::string(value);
            return !value.empty();
        }
        return std::nullopt;
    };
    if (!CommandLinePairs::Read(args, options.help, error, apply)) {
        return std::nullopt;
    }
    return options;
}

double MiB(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

/// Runs the honest players and `watch` for `seconds`, or until `over` holds.
void RunFor(
    double seconds, HonestPlayers& honest, const std::function<void(double)>& watch = [](double) {},
    const std::function<bool()>& over = [] { return false; }) {
    const double end = MonotonicClock::Seconds() + seconds;
    for (double now = MonotonicClock::Seconds(); now < end && !over(); now = MonotonicClock::Seconds()) {
        honest.Step(now);
        watch(now);
        usleep(200);
    }
}

/// The attack in a process of its own, so that its work never slows the honest players down:
/// it runs flat out for `seconds` and writes its outcome into the pipe.
struct AttackProcess {
    pid_t pid = 0;
    int outcome = -1;

    bool Start(const Flood& flood, const ServerAddress& server, double seconds) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0 || (pid = fork()) < 0) {
            return false;
        }
        if (pid == 0) {
            close(pipeEnds[0]);
            const double end = MonotonicClock::Seconds() + seconds;
            std::unique_ptr<Attack> attack = flood.start(server);
            for (double now = MonotonicClock::Seconds(); now < end; now = MonotonicClock::Seconds()) {
                attack->Step(now);
            }
            const std::string text = attack->Finish();
            attack.reset();
            const ssize_t written = write(pipeEnds[1], text.data(), text.size());
            _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
        }
        close(pipeEnds[1]);
        outcome = pipeEnds[0];
        return true;
    }
    bool Running() const {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) == 0;
    }
    std::string Outcome() const {
        std::string text;
        char buffer[4096];
        for (ssize_t count = read(outcome, buffer, sizeof buffer); count > 0;
             count = read(outcome, buffer, sizeof buffer)) {
            text.append(buffer, static_cast<size_t>(count));
        }
        close(outcome);
        return text.empty() ? "the attack reported nothing" : text;
    }
};

/// One flood against a fresh server; false when the server did not survive it.
bool Run(const AbuseOptions& options, const Flood& flood, uint16_t port) {
    const std::string log = fmt::format("/tmp/ruckus-abuse-{}-{}.log", getpid(), flood.name);
    ServerProcess server;
    if (!server.Start(options.serverBinary, port, log)) {
        std::fprintf(stderr, "ruckus-abuse: cannot start %s\n", options.serverBinary.c_str());
        return false;
    }
    usleep(300000);
    const ServerAddress address{"127.0.0.1", port};
    HonestPlayers honest(address);
    if (!honest.Join(10)) {
        std::fprintf(stderr, "ruckus-abuse: the honest players could not get into a room at %s\n",
                     address.Text().c_str());
        return false;
    }
    RunFor(3, honest);
    honest.TakeMedianRoundTrip();
    RunFor(3, honest);
    const double quietTrip = honest.TakeMedianRoundTrip();
    const uint64_t idle = server.ResidentBytes();

    uint64_t peak = idle;
    const uint64_t logBefore = server.LogBytes();
    const uint64_t downBefore = honest.BytesDown();
    const double start = MonotonicClock::Seconds();
    AttackProcess attack;
    if (!attack.Start(flood, address, options.seconds)) {
        std::perror("ruckus-abuse: cannot start the attack");
        return false;
    }
    double nextSample = 0;
    // The attack's own set-up and wind-down may take a while beyond its seconds.
    RunFor(
        options.seconds + 120, honest,
        [&](double now) {
            if (now >= nextSample) {
                nextSample = now + 0.2;
                peak = std::max(peak, server.ResidentBytes());
            }
        },
        [&] { return !attack.Running(); });
    const double elapsed = MonotonicClock::Seconds() - start;
    const double floodTrip = honest.TakeMedianRoundTrip();
    const double down = static_cast<double>(honest.BytesDown() - downBefore) * 8 / 1000 / elapsed;
    const double logRate = static_cast<double>(server.LogBytes() - logBefore) / 1024 / elapsed;
    const std::string outcome = attack.Outcome();

    RunFor(options.recoverySeconds, honest);
    const uint64_t after = server.ResidentBytes();
    honest.SetPlaying(false);
    RunFor(2, honest);
    const bool alive = server.Running() && honest.Connected();
    std::printf(
        "%-13s | round trip %.2f ms quiet, %.2f ms during | honest calls lost %llu | honest down %.1f kbit/s "
        "| "
        "server memory %.1f MiB idle, %.1f MiB peak, %.1f MiB after (%+.0f %%) | log %.1f KiB/s | %s | %s\n",
        flood.name.c_str(), quietTrip * 1000, floodTrip * 1000,
        static_cast<unsigned long long>(honest.LostCalls()), down, MiB(idle), MiB(peak), MiB(after),
        idle > 0 ? (static_cast<double>(after) / static_cast<double>(idle) - 1) * 100 : 0.0, logRate,
        alive ? "server up" : "SERVER DOWN", outcome.c_str());
    std::fflush(stdout);
    server.Stop();
    std::filesystem::remove(log);
    return alive;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<AbuseOptions> options = Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ruckus-abuse: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    Log::SetPrintLevel(LogType::Error);
    bool survived = true;
    uint16_t port = options->port;
    for (const Flood& flood : Floods()) {
        if (options->flood == "all" || options->flood == flood.name) {
            survived = Run(*options, flood, port++) && survived;
        }
    }
    return survived ? 0 : 1;
}

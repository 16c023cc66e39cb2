/*
 * Turns the command line into a ServerOptions and writes the help text that describes it. Parse
 * starts from the header's defaults and hands CommandLinePairs::Read a callback that stores one
 * value at a time, each number within its range. The options come back only when Read succeeds, so
 * values stored before an error go no further. Fields such as maxRooms and tickDeadlineSeconds
 * have no option here and keep their defaults.
 */
#include "ServerOptions.h"

#include "platform/core/CommandLinePairs.h"
#include "platform/core/TextNumber.h"

namespace ruckus {

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string_view>& args,
                                                  std::string& error) {
    ServerOptions options;
    // Tells three cases apart: true for a value taken, false for a known name with a bad value,
    // none for a name not listed here.
    const auto apply = [&options](std::string_view arg, std::string_view value) -> std::optional<bool> {
        if (arg == "--bind") {
            options.bindAddress = std::string(value);
            return !value.empty();
        }
        if (arg == "--port") {
            return ParseNumber<uint16_t>(value, options.port, 0, 65535);
        }
        if (arg == "--timeout") {
            uint32_t seconds = 0;
            const bool ok = ParseNumber<uint32_t>(value, seconds, 1, 3600);
            // 38 seconds become 38000 ms; the upper bound of 3600 gives 3600000, well inside a
            // uint32_t.
            options.peerTimeoutMs = seconds * 1000;
            return ok;
        }
        if (arg == "--max-clients") {
            return ParseNumber<size_t>(value, options.maxClients, 1, 4095);
        }
        if (arg == "--shards") {
            // 0, the default that means one shard per core, is out of range here: it is had by
            // leaving the option out.
            return ParseNumber<size_t>(value, options.shards, 1, 256);
        }
        if (arg == "--public-host") {
            options.publicHost = std::string(value);
            return !value.empty();
        }
        if (arg == "--directory") {
            options.directory = std::string(value);
            return !value.empty();
        }
        if (arg == "--seat-seconds") {
            return ParseNumber<double>(value, options.seatSeconds, 0.1, 600.0);
        }
        if (arg == "--max-per-address") {
            return ParseNumber<size_t>(value, options.limits.connectionsPerAddress, 1, 4095);
        }
        return std::nullopt;
    };
    if (!CommandLinePairs::Read(args, options.help, error, apply)) {
        return std::nullopt;
    }
    return options;
}

std::string ServerOptions::Usage() {
    // The defaults of --port and --max-per-address are read from the code, but 38, 4000 and 10 are
    // typed into the text, so changing those in the header means changing them here too.
    return "Usage: ruckus-server [--bind ADDR] [--port N] [--timeout SECONDS] [--max-clients N]\n"
           "                     [--max-per-address N] [--shards N] [--public-host HOST]\n"
           "                     [--directory URL] [--seat-seconds S]\n"
           "  --bind ADDR         address to listen on (default 0.0.0.0)\n"
           "  --port N            UDP port (default " +
           std::to_string(ServerAddress::DefaultPort) +
           ")\n"
           "  --timeout SECONDS   drop a client that stops answering for this long (default 38)\n"
           "  --max-clients N     connections at once per shard (default 4000, at most 4095)\n"
           "  --shards N          worker threads, each on its own port from --port on\n"
           "                      (default: one per core)\n"
           "  --public-host HOST  where clients reach the shards (default: where they reached\n"
           "                      the lobby)\n"
           "  --max-per-address N connections at once from one IP address (default " +
           std::to_string(ServerLimits{}.connectionsPerAddress) +
           ")\n"
           "  --directory URL     share the rooms with other processes through Redis at\n"
           "                      redis://HOST:PORT or unix:///PATH (default: this process alone)\n"
           "  --seat-seconds S    how long a seat promised in a shared directory waits for its\n"
           "                      player (default 10)\n";
}

} // namespace ruckus

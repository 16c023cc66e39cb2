#include "LoadOptions.h"

#include "platform/core/CommandLinePairs.h"
#include "platform/core/TextNumber.h"

namespace ruckus {

std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    LoadOptions options;
    const auto apply = [&options](std::string_view arg, std::string_view value) -> std::optional<bool> {
        if (arg == "--server") {
            const std::optional<ServerAddress> server = ServerAddress::Parse(value);
            options.server = server.value_or(ServerAddress{});
            return server.has_value();
        }
        if (arg == "--start-server") {
            options.serverBinary = value;
            return !value.empty();
        }
        if (arg == "--clients") {
            return ParseNumber(value, options.clients, 1, 4000);
        }
        if (arg == "--rooms") {
            return ParseNumber(value, options.rooms, 1, 4000);
        }
        if (arg == "--seconds") {
            return ParseNumber(value, options.seconds, 0.5, 3600.0);
        }
        if (arg == "--workers") {
            return ParseNumber(value, options.workers, 1, 64);
        }
        if (arg == "--stream-rate") {
            return ParseNumber(value, options.streamRate, 1.0, 100.0);
        }
        if (arg == "--call-rate") {
            return ParseNumber(value, options.callRate, 0.0, 100.0);
        }
        return std::nullopt;
    };
    if (!CommandLinePairs::Read(args, options.help, error, apply)) {
        return std::nullopt;
    }
    if (options.rooms > options.clients) {
        error = "more rooms than clients";
        return std::nullopt;
    }
    return options;
}

std::string LoadOptions::Usage() {
    return "Usage: ruckus-loadtest (--server HOST:PORT | --start-server BINARY) --clients C --rooms R\n"
           "                       --seconds S [--workers W] [--stream-rate HZ] [--call-rate HZ]\n"
           "Starts C clients in R rooms against a running ruckus-server (or one it starts on a free\n"
           "loopback port). Each streams a 28-byte state on its room's ticks\n"
           "(default 10 Hz) and sends remote calls to all, others, all buffered and all via server in turn\n"
           "(default 1 per second) for S seconds, then prints the relay figures.\n";
}

} // namespace ruckus

#include "LoadOptions.h"

#include "platform/core/TextNumber.h"

namespace ruckus {

std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    LoadOptions options;
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (index + 1 >= args.size()) {
            error = "missing value after " + std::string(arg);
            return std::nullopt;
        }
        const std::string_view value = args[++index];
        bool ok = true;
        if (arg == "--server") {
            const std::optional<ServerAddress> server = ServerAddress::Parse(value);
            ok = server.has_value();
            options.server = server.value_or(ServerAddress{});
        } else if (arg == "--clients") {
            ok = ParseNumber(value, options.clients, 1, 4000);
        } else if (arg == "--rooms") {
            ok = ParseNumber(value, options.rooms, 1, 4000);
        } else if (arg == "--seconds") {
            ok = ParseNumber(value, options.seconds, 0.5, 3600.0);
        } else if (arg == "--workers") {
            ok = ParseNumber(value, options.workers, 1, 64);
        } else if (arg == "--stream-rate") {
            ok = ParseNumber(value, options.streamRate, 1.0, 100.0);
        } else if (arg == "--call-rate") {
            ok = ParseNumber(value, options.callRate, 0.0, 100.0);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg);
            return std::nullopt;
        }
    }
    if (options.rooms > options.clients) {
        error = "more rooms than clients";
        return std::nullopt;
    }
    return options;
}

std::string LoadOptions::Usage() {
    return "Usage: ruckus-loadtest --server HOST:PORT --clients C --rooms R --seconds S\n"
           "                       [--workers W] [--stream-rate HZ] [--call-rate HZ]\n"
           "Starts C clients in R rooms against a running ruckus-server. Each streams a 28-byte state\n"
           "(default 10 Hz) and sends remote calls to all, others, all buffered and all via server in turn\n"
           "(default 1 per second) for S seconds, then prints the relay figures.\n";
}

} // namespace ruckus

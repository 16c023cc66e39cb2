#include "ServerOptions.h"

#include "platform/core/TextNumber.h"

namespace ruckus {

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string_view>& args,
                                                  std::string& error) {
    ServerOptions options;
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
        if (arg == "--bind") {
            options.bindAddress = std::string(value);
            ok = !value.empty();
        } else if (arg == "--port") {
            ok = ParseNumber<uint16_t>(value, options.port, 0, 65535);
        } else if (arg == "--timeout") {
            uint32_t seconds = 0;
            ok = ParseNumber<uint32_t>(value, seconds, 1, 3600);
            options.peerTimeoutMs = seconds * 1000;
        } else if (arg == "--max-clients") {
            ok = ParseNumber<size_t>(value, options.maxClients, 1, 4095);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerOptions::Usage() {
    return "Usage: ruckus-server [--bind ADDR] [--port N] [--timeout SECONDS] [--max-clients N]\n"
           "  --bind ADDR         address to listen on (default 0.0.0.0)\n"
           "  --port N            UDP port (default " +
           std::to_string(ServerAddress::DefaultPort) +
           ")\n"
           "  --timeout SECONDS   drop a client that stops answering for this long (default 38)\n"
           "  --max-clients N     connections at once (default 4000, at most 4095)\n";
}

} // namespace ruckus

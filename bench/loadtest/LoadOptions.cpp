/*
 * Reads the command line into a LoadOptions and holds the usage text. CommandLinePairs::Read is
 * given a lambda that checks one option's value and stores it over the default. Checks that
 * involve several options come after the whole line is read, so the order of the options does not
 * matter.
 */
#include "LoadOptions.h"

#include "platform/core/CommandLinePairs.h"
#include "platform/core/TextNumber.h"

#include <algorithm>

namespace ruckus {

std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    LoadOptions options;
    // True takes the option, false refuses its value, and nullopt means the name is not known
    // here.
    const auto apply = [&options](std::string_view arg, std::string_view value) -> std::optional<bool> {
        if (arg == "--server") {
            // HOST:PORT, or several of them with commas between.
            options.servers.clear();
            // The <= lets an empty last piece reach the parser too. "a:1,b:2" gives pieces at 0
            // and 4, then begin becomes 8, past the size of 7. A repeated --server replaces the
            // earlier list.
            for (size_t begin = 0; begin <= value.size();) {
                const size_t end = std::min(value.find(',', begin), value.size());
                const std::optional<ServerAddress> server =
                    ServerAddress::Parse(value.substr(begin, end - begin));
                if (!server) {
                    return false;
                }
                options.servers.push_back(*server);
                begin = end + 1;
            }
            return true;
        }
        if (arg == "--processes") {
            return ParseNumber(value, options.processes, 1, 16);
        }
        if (arg == "--server-shards") {
            // 0, the server's own default, is reached only by leaving the option out.
            return ParseNumber(value, options.serverShards, 1, 256);
        }
        if (arg == "--server-directory") {
            options.serverDirectory = value;
            return !value.empty();
        }
        if (arg == "--start-server") {
            options.serverBinary = value;
            return !value.empty();
        }
        if (arg == "--clients") {
            return ParseNumber(value, options.clients, 1, 20000);
        }
        if (arg == "--rooms") {
            // At least 1, because clients are dealt to rooms by index modulo this number.
            return ParseNumber(value, options.rooms, 1, 20000);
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
            // 0 turns the calls off, while the stream rate starts at 1 because calls go out on its
            // ticks.
            return ParseNumber(value, options.callRate, 0.0, 100.0);
        }
        return std::nullopt;
    };
    if (!CommandLinePairs::Read(args, options.help, error, apply)) {
        return std::nullopt;
    }
    // With --start-server the list may still be empty here; it must be filled before ServerFor,
    // which takes the room modulo its size.
    if (options.servers.empty() && options.serverBinary.empty() && !options.help) {
        error = "no server: give --server or --start-server";
        return std::nullopt;
    }
    // With 3 clients in 5 rooms, rooms 3 and 4 would have no one. Defaults count too: --rooms 200
    // alone is refused against 100 clients.
    if (options.rooms > options.clients) {
        error = "more rooms than clients";
        return std::nullopt;
    }
    return options;
}

std::string LoadOptions::Usage() {
    return "Usage: ruckus-loadtest (--server HOST:PORT[,HOST:PORT...] | --start-server BINARY\n"
           "                       [--processes N] [--server-shards N] [--server-directory URL])\n"
           "                       --clients C --rooms R\n"
           "                       --seconds S [--workers W] [--stream-rate HZ] [--call-rate HZ]\n"
           "Starts C clients in R rooms against a running ruckus-server (or one it starts on a free\n"
           "loopback port). Each streams a 28-byte state on its room's ticks\n"
           "(default 10 Hz) and sends remote calls to all, others, all buffered and all via server in turn\n"
           "(default 1 per second) for S seconds, then prints the relay figures. With several servers\n"
           "(a list, or N processes it starts on ports of their own) room r plays on server r mod N,\n"
           "and the figures come per process and for all. Started servers given --server-directory\n"
           "share that room directory (redis://HOST:PORT).\n";
}

} // namespace ruckus

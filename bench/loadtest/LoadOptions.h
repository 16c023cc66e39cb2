#pragma once

#include "platform/net/ServerAddress.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// What ruckus-loadtest was asked to do.
struct LoadOptions {
    /// The lobbies of the server processes; room r is played on process r modulo their count
    /// (each process keeps the rooms of its own lobby until the processes share a directory).
    std::vector<ServerAddress> servers;
    int clients = 100;
    int rooms = 10;
    double seconds = 10;
    /// Processes that share the clients; each runs its share on one thread.
    int workers = 4;
    /// Samples of the 28-byte character state per second and client.
    double streamRate = 10;
    /// Remote calls per second and client, cycling through the four target kinds; they go out
    /// on stream ticks.
    double callRate = 1;
    /// When set, the test starts this ruckus-server itself on a free loopback port (and stops it
    /// after), instead of using --server.
    std::string serverBinary;
    /// Server processes the test starts (with --start-server).
    int processes = 1;
    /// Shards of each started server; 0: the server's default (one per core).
    int serverShards = 0;
    /// The room directory the started servers share (redis://HOST:PORT); empty: each its own.
    std::string serverDirectory;
    bool help = false;

    /// Where the clients of room `room` play.
    const ServerAddress& ServerFor(int room) const {
        return servers[static_cast<size_t>(room) % servers.size()];
    }

    static std::optional<LoadOptions> Parse(const std::vector<std::string_view>& args, std::string& error);
    static std::string Usage();
};

} // namespace ruckus

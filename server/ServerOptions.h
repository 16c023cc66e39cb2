#pragma once

#include "ServerLimits.h"

#include "platform/net/ServerAddress.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// How ruckus-server runs.
struct ServerOptions {
    std::string bindAddress = "0.0.0.0";
    /// 0 lets the system choose a free port (tests).
    uint16_t port = ServerAddress::DefaultPort;
    /// A client that sends nothing for this long is dropped: its objects go, the master moves.
    /// Clients ping six times per time-out, so losing a few pings never drops a live one.
    uint32_t peerTimeoutMs = 38000;
    /// Per shard: the transport holds at most 4095 peers, so more clients need more shards.
    size_t maxClients = 4000;
    /// Worker threads, each with its rooms on a port of its own (the port and those after it);
    /// 0: one per core this process may run on.
    size_t shards = 0;
    /// The address clients reach the shards at, as the lobby tells them; empty: the one they
    /// reached the lobby at.
    std::string publicHost;
    /// Where the room directory that several processes share lives ("redis://HOST:PORT"); empty:
    /// the directory is this process's own.
    std::string directory;
    /// How long a seat a lobby promised waits for its player, in a shared directory (the own
    /// directory keeps RoomDirectory::SeatSeconds).
    double seatSeconds = 10;
    size_t maxRooms = 10000;
    /// The lobby's room list goes out at most this often.
    double roomListIntervalSeconds = 0.1;
    /// How long the first sample of a room's tick waits for the other members' samples at most.
    double tickDeadlineSeconds = 0.0005;
    /// A kicked player that has not left by then is removed by the server.
    double kickGraceSeconds = 1.14 + 0.5;
    /// What one client, address or room may cost.
    ServerLimits limits;
    bool help = false;

    /// Parses the arguments after the program name; none and `error` set on a bad argument.
    static std::optional<ServerOptions> Parse(const std::vector<std::string_view>& args, std::string& error);
    static std::string Usage();
};

} // namespace ruckus

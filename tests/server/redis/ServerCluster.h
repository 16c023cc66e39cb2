#pragma once

#include "ChildProcess.h"
#include "support/TempDir.h"

#include "platform/net/NetClient.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus::test {

/// Several ruckus-server processes that share one room directory, and real clients on loopback.
/// The servers run on their own, so the clients are stepped on the wall clock.
class ServerCluster {
public:
    ServerCluster() = default;
    ServerCluster(const ServerCluster&) = delete;
    ServerCluster& operator=(const ServerCluster&) = delete;

    /// Starts `count` servers, each one shard on a free loopback port, with `arguments` added.
    bool Start(size_t count, const std::vector<std::string>& arguments, std::string& error);
    /// Ends a server as a crash would.
    void Kill(size_t server) { processes[server]->Kill(); }
    /// The server that listens on the port.
    size_t ServerOn(uint16_t port) const;
    /// What the server wrote so far.
    std::string LogOf(size_t server) const;

    /// A client connecting to the server (its lobby).
    NetClient& AddClient(size_t server, const std::string& nickName);
    /// A client in the lobby of the server.
    NetClient& InLobby(size_t server, const std::string& nickName);
    /// A client in the room it created through the server (maximum players as given).
    NetClient& InNewRoom(size_t server, const std::string& nickName, const std::string& room,
                         uint8_t maxPlayers, const std::string& password = {});

    /// Services every client once and waits a millisecond.
    void Step();
    /// Steps until done() holds; false when it still does not after `limit`.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));

    /// The listing of the room in the client's lobby list; none when it is not listed.
    static const RoomInfo* Listed(const NetClient& client, const std::string& room);

private:
    TempDir dir;
    std::vector<std::unique_ptr<ChildProcess>> processes;
    std::vector<uint16_t> ports;
    std::vector<std::unique_ptr<NetClient>> clients;
};

} // namespace ruckus::test

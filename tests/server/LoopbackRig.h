#pragma once

#include "ShardedServer.h"

#include "platform/net/NetClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {

/// A room server of several shards on free loopback ports and real clients, stepped in turn on
/// one thread.
class LoopbackRig {
public:
    static ServerOptions TestOptions();

    explicit LoopbackRig(ServerOptions options = TestOptions());
    ~LoopbackRig();

    ShardedServer& Server() { return server; }

    /// A client that is connecting (not yet connected) to the server, from `fromAddress` (a
    /// loopback address such as "127.0.0.2"; empty: the system's choice, 127.0.0.1).
    NetClient& AddClient(const std::string& nickName, const std::string& gameVersion = "v1",
                         const std::string& fromAddress = {});
    /// A client connected to the server and, when asked, in the lobby.
    NetClient& Connected(const std::string& nickName, const std::string& gameVersion = "v1",
                         bool inLobby = true, const std::string& fromAddress = {});
    /// Forgets a client: it disconnects at once.
    void RemoveClient(NetClient& client);
    /// A client in the room it created (name "" lets the server name it).
    NetClient& InNewRoom(const std::string& nickName, const std::string& roomName, RoomOptions options = {});
    /// A client that joined the named room.
    NetClient& InRoom(const std::string& nickName, const std::string& roomName,
                      const std::string& password = {});

    /// One round: the server (waiting up to a millisecond for traffic), then every client that
    /// is not paused.
    void Step();
    /// Steps until done() holds; false when it still does not after maxSteps rounds.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 5000);
    /// Steps the given number of rounds.
    void StepFor(int steps);

    /// A paused client is not serviced: it stops answering.
    void Pause(NetClient& client) { paused.push_back(&client); }

    /// Where new clients connect; a relay in between may change it.
    void SetClientTarget(ServerAddress address) { target = std::move(address); }
    /// Called once per round, before the clients (a relay in between).
    void SetStepHook(std::function<void()> hook) { stepHook = std::move(hook); }

private:
    ShardedServer server;
    ServerAddress target;
    std::vector<std::unique_ptr<NetClient>> clients;
    std::vector<NetClient*> paused;
    std::function<void()> stepHook;
};

} // namespace ruckus

/*
 * Starts several ruckus-server processes on loopback and drives real clients against them from the
 * test's own thread. Start has to succeed before clients are added, because AddClient looks up the
 * port by server index. InNewRoom builds on InLobby, which builds on AddClient, and the waits in
 * them go through StepUntil. Clients make progress only while Step services them, and each step
 * services all of them, so waiting for one keeps the others connected.
 */
#include "ServerCluster.h"

#include "LoopbackPort.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <thread>

namespace ruckus::test {

bool ServerCluster::Start(size_t count, const std::vector<std::string>& arguments, std::string& error) {
    const std::string binary = std::string(RUCKUS_BINARY_DIR) + "/ruckus-server";
    for (size_t server = 0; server < count; ++server) {
        // Ports and processes grow together, so one index names the same server in both. The
        // servers talk over UDP, hence a datagram port.
        ports.push_back(FreeLoopbackPort(SOCK_DGRAM));
        std::vector<std::string> command{
            binary, "--bind", "127.0.0.1", "--port", std::to_string(ports.back()), "--shards", "1"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        processes.push_back(std::make_unique<ChildProcess>());
        if (!processes.back()->Start(command, dir.Path() / ("server" + std::to_string(server) + ".log"))) {
            error = "cannot start " + binary;
            return false;
        }
    }
    // A server that refused its options or its directory ends at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Checked after one shared pause, so the wait does not grow with the number of servers. The
    // log goes into the error because the temporary folder is removed with the cluster.
    for (size_t server = 0; server < count; ++server) {
        if (!processes[server]->Running()) {
            error = "server " + std::to_string(server) + " stopped: " + LogOf(server);
            return false;
        }
    }
    return true;
}

size_t ServerCluster::ServerOn(uint16_t port) const {
    // An unknown port gives the number of servers, which is not a valid index.
    return static_cast<size_t>(std::find(ports.begin(), ports.end(), port) - ports.begin());
}

std::string ServerCluster::LogOf(size_t server) const {
    return processes[server]->Output();
}

NetClient& ServerCluster::AddClient(size_t server, const std::string& nickName) {
    // The vector holds pointers, so the returned reference stays good when later clients make it
    // grow.
    NetClient& client =
        *clients.emplace_back(std::make_unique<NetClient>(ServerAddress{"127.0.0.1", ports[server]}));
    // A server that is gone is noticed within seconds, not the game's half minute.
    client.SetTimeout(2);
    client.SetNickName(nickName);
    client.Connect("v1");
    return client;
}

NetClient& ServerCluster::InLobby(size_t server, const std::string& nickName) {
    NetClient& client = AddClient(server, nickName);
    // A wait that runs out marks the test as failed but does not end it, so the client is returned
    // in whatever state it reached.
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::ConnectedToMaster; })) << nickName;
    client.JoinLobby();
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::JoinedLobby; })) << nickName;
    return client;
}

NetClient& ServerCluster::InNewRoom(size_t server, const std::string& nickName, const std::string& room,
                                    uint8_t maxPlayers, const std::string& password) {
    NetClient& client = InLobby(server, nickName);
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.properties = {{"mode", 1}, {"map", 0}, {"pass", password}};
    options.listedKeys = {"starttime", "mode", "map", "pass"};
    client.CreateRoom(room, options);
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::Joined; })) << nickName;
    return client;
}

void ServerCluster::Step() {
    for (const auto& client : clients) {
        client->Service();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ServerCluster::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns without a step,
    // and one met by the last step still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Step();
    }
    return true;
}

const RoomInfo* ServerCluster::Listed(const NetClient& client, const std::string& room) {
    const auto& rooms = client.RoomList();
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [&](const RoomInfo& info) { return info.name == room; });
    // The pointer leads into the client's room list, so look the room up again after stepping
    // rather than keep it.
    return found != rooms.end() ? &*found : nullptr;
}

} // namespace ruckus::test

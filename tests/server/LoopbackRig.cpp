/*
 * Drives a real server and its clients from one loop, so that tests advance them in steps and wait
 * for conditions instead of sleeping. The rig owns the clients and hands out references;
 * Connected, InNewRoom and InRoom each step until the client reaches the state they promise. A
 * failed wait is reported without ending the test, and the client is returned all the same.
 */
#include "LoopbackRig.h"

#include "platform/core/Log.h"
#include "support/StepUntil.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ruckus {

ServerOptions LoopbackRig::TestOptions() {
    ServerOptions options;
    options.bindAddress = "127.0.0.1";
    // Port 0 lets the system pick a free one, so tests can run side by side. The constructor reads
    // the actual port after Start.
    options.port = 0;
    // Rooms land on several shards, so every test also crosses from the lobby to a room's shard.
    options.shards = 3;
    options.roomListIntervalSeconds = 0.02;
    options.kickGraceSeconds = 0.2;
    // Every client of a test comes from the same address; the tests of the bound give it its own.
    options.limits.connectionsPerAddress = 256;
    return options;
}

LoopbackRig::LoopbackRig(ServerOptions options) : server(std::move(options)) {
    Log::SetPrintLevel(LogType::Warning);
    EXPECT_TRUE(server.Start());
    target = ServerAddress{"127.0.0.1", server.Port()};
}

LoopbackRig::~LoopbackRig() {
    // The clients go while the server still exists, and before the log level is restored, so their
    // closing stays quiet.
    clients.clear();
    Log::SetPrintLevel(LogType::Info);
}

NetClient& LoopbackRig::AddClient(const std::string& nickName, const std::string& gameVersion,
                                  const std::string& fromAddress) {
    // Each client has its own allocation, so references handed out earlier survive when the
    // container grows.
    NetClient& client = *clients.emplace_back(std::make_unique<NetClient>(target));
    client.SetNickName(nickName);
    // Has to come before Connect, which opens the connection from this address.
    client.SetLocalAddress(fromAddress);
    EXPECT_TRUE(client.Connect(gameVersion));
    return client;
}

NetClient& LoopbackRig::Connected(const std::string& nickName, const std::string& gameVersion, bool inLobby,
                                  const std::string& fromAddress) {
    NetClient& client = AddClient(nickName, gameVersion, fromAddress);
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::ConnectedToMaster; })) << nickName;
    if (inLobby) {
        client.JoinLobby();
        EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::JoinedLobby; })) << nickName;
    }
    return client;
}

NetClient& LoopbackRig::InNewRoom(const std::string& nickName, const std::string& roomName,
                                  RoomOptions options) {
    NetClient& client = Connected(nickName, "v1", false);
    if (options.maxPlayers == 0) {
        options.maxPlayers = 10;
    }
    client.CreateRoom(roomName.empty() ? std::nullopt : std::optional<std::string>(roomName), options);
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::Joined; })) << nickName;
    return client;
}

NetClient& LoopbackRig::InRoom(const std::string& nickName, const std::string& roomName,
                               const std::string& password) {
    NetClient& client = Connected(nickName, "v1", false);
    client.JoinRoom(roomName, password);
    EXPECT_TRUE(StepUntil([&] { return client.State() == ClientState::Joined; })) << nickName;
    return client;
}

void LoopbackRig::RemoveClient(NetClient& client) {
    // Compares addresses, so it runs before the client is destroyed. The caller's reference is
    // dead after this method.
    std::erase(paused, &client);
    std::erase_if(clients, [&](const auto& entry) { return entry.get() == &client; });
}

// The hook runs between server and clients and outside the loop over them, so it may add or remove
// clients. A paused client keeps its connection but is not serviced, which makes it look silent to
// the server.
void LoopbackRig::Step() {
    server.Service(1);
    if (stepHook) {
        stepHook();
    }
    for (const auto& client : clients) {
        if (std::find(paused.begin(), paused.end(), client.get()) == paused.end()) {
            client->Service();
        }
    }
}

bool LoopbackRig::StepUntil(const std::function<bool()>& done, int maxSteps) {
    return test::StepUntil(
        done, [this] { Step(); }, maxSteps);
}

void LoopbackRig::StepFor(int steps) {
    for (int step = 0; step < steps; ++step) {
        Step();
    }
}

} // namespace ruckus

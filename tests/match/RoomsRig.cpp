/*
 * Runs a room server and its game clients in turn on one thread, so a test decides when the
 * network moves. The server starts with the rig, and a client is pointed at its port before its
 * rooms component is made. Step then services the server first and gives each client one frame of
 * 1/60 s, and StepUntil repeats that round until a condition holds.
 */
#include "RoomsRig.h"

#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "server/LoopbackRig.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace ruckus::test {

void RoomsRig::Client::Do(const std::function<void()>& fn) const {
    const EngineScope scope(*engine);
    fn();
}

RoomClient& RoomsRig::Client::Net() const {
    const EngineScope scope(*engine);
    return Network::Client();
}

std::string RoomsRig::Client::SceneName() const {
    return engine->ActiveScene().Name();
}

RoomsRig::RoomsRig() : server(LoopbackRig::TestOptions()) {
    Log::SetPrintLevel(LogType::Warning);
    EXPECT_TRUE(server.Start());
}

RoomsRig::~RoomsRig() {
    // The engines go while only warnings are printed; the level is restored after them.
    clients.clear();
    Log::SetPrintLevel(LogType::Info);
}

RoomsRig::Client& RoomsRig::AddClient(const std::string& nickName, const std::filesystem::path& contentDir) {
    // Each client has its own allocation, so the returned reference stays valid as more are added.
    Client& client = *clients.emplace_back(std::make_unique<Client>());
    client.engine = std::make_unique<Engine>(EngineConfig{.name = nickName, .contentDir = contentDir});
    client.engine->SetSceneList({"MainMenu", "Dust", "City"});
    client.engine->SetSceneBuilder([](Engine&, std::string_view) { return true; });
    client.Do([&] {
        Network::SetServer(ServerAddress{"127.0.0.1", server.Port()});
        Network::Client().SetNickName(nickName);
        client.rooms = &GameObject::Create("Rooms").AddComponent<MultiplayerController>();
    });
    return client;
}

void RoomsRig::Step() {
    server.Service(1);
    for (const auto& client : clients) {
        client->engine->Step(1.0f / 60.0f);
    }
}

bool RoomsRig::StepUntil(const std::function<bool()>& done, int maxSteps) {
    return test::StepUntil(
        done, [this] { Step(); }, maxSteps);
}

} // namespace ruckus::test

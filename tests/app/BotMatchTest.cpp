#include "app/HeadlessBot.h"

#include "character/CharacterMotor.h"

#include "RoomServer.h"
#include "match/GameController.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "server/LoopbackRig.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// One headless player client as the game program starts it: the shipped content, a data folder
/// of its own, the first scene, and the bot.
struct BotClient {
    BotClient(const std::string& name, uint16_t port, TeamID team, uint32_t seed)
        : engine({.name = name, .dataDir = data.Path(), .contentDir = RUCKUS_SOURCE_DIR "/content"}) {
        const EngineScope scope(engine);
        SceneLoader::Install(engine);
        Network::SetServer(ServerAddress{"127.0.0.1", port});
        EXPECT_TRUE(engine.LoadScene("MainMenu"));
        bot = &GameObject::Create("HeadlessBot").AddComponent<HeadlessBot>();
        bot->mode = GameMode::TeamFight;
        bot->map = MapID::Dust;
        bot->team = team;
        bot->seconds = 40.0;
        bot->seed = seed;
    }

    bool InMatch() {
        const EngineScope scope(engine);
        const GameController* controller = GameController::instance();
        return controller != nullptr && controller->OurPlayer;
    }

    test::TempDir data;
    Engine engine;
    HeadlessBot* bot = nullptr;
};

// Two against two on the shipped Dust map with the shipped characters and guns: the bots find
// each other, aim through the guns' own aiming, and their shots land.
TEST(BotMatchTest, BotsOnTheShippedContentFindShootAndHitEachOther) {
    Log::SetPrintLevel(LogType::Error);
    RoomServer server(LoopbackRig::TestOptions());
    ASSERT_TRUE(server.Start());
    std::vector<std::unique_ptr<BotClient>> clients;
    const auto step = [&] {
        server.Service(1);
        for (const auto& client : clients) {
            client->engine.Step(1.0f / 60.0f);
        }
    };
    for (uint32_t i = 0; i < 4; ++i) {
        const TeamID team = i % 2 == 0 ? TeamID::TeamA : TeamID::TeamB;
        BotClient& client = *clients.emplace_back(
            std::make_unique<BotClient>("bot" + std::to_string(i), server.Port(), team, i + 1));
        // One after the other, as players arrive: the first makes the room, the others find it.
        ASSERT_TRUE(test::StepUntil([&] { return client.InMatch(); }, step, 1000));
    }
    ASSERT_TRUE(test::StepUntil(
        [&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](const auto& client) { return client->bot->Finished(); });
        },
        step, 4000));
    Log::SetPrintLevel(LogType::Info);

    int hits = 0;
    int kills = 0;
    int deaths = 0;
    for (const auto& client : clients) {
        const HeadlessBot::Summary& summary = client->bot->Result();
        SCOPED_TRACE(summary.Line());
        EXPECT_TRUE(summary.failure.empty());
        EXPECT_EQ(summary.playersSeen, 3);
        EXPECT_GT(summary.shots, 0);
        hits += summary.hits;
        kills += summary.kills;
        deaths += summary.deaths;
    }
    EXPECT_GT(hits, 0);
    // Every kill is somebody's death; a bot shot dead on its way out of the match no longer
    // counts its own death.
    EXPECT_LE(kills, deaths + static_cast<int>(clients.size()));
}

} // namespace
} // namespace ruckus

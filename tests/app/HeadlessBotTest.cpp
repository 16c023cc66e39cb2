/*
 * Runs headless bots as clients of one room server and checks what they do and what they sum up at
 * the end. Most tests follow one path: add a client to the rig, put a bot on it with AddBot, and
 * step the rig until that client's own character is there. The test then either lets the run
 * finish or interferes through ammo, damage, a pause or a server shutdown, and waits for the bot's
 * answer. Changes to a client's objects are made inside that client's Do. The last test uses no
 * rig and checks only the text of a summary.
 */
#include "app/HeadlessBot.h"

#include "character/CharacterMotor.h"
#include "character/MatchRig.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MatchRig;

/// Headless player clients against a real room server, one per client engine.
class HeadlessBotTest : public ::testing::Test {
protected:
    // The object is made inside Do because GameObject::Create names no engine and has to run with
    // this client's one in place. The fields are filled in the same call, before the rig steps
    // again, so the bot's first step already sees them.
    HeadlessBot& AddBot(MatchRig::Client& client, GameMode mode, double seconds) {
        HeadlessBot* bot = nullptr;
        client.Do([&] {
            bot = &GameObject::Create("HeadlessBot").AddComponent<HeadlessBot>();
            bot->mode = mode;
            bot->map = MapID::Dust;
            bot->seconds = seconds;
        });
        return *bot;
    }

    // Passes its own step limit, since a whole run has to fit into it. An empty list counts as
    // finished at once, because all_of holds for no elements.
    bool UntilAllFinished(const std::vector<HeadlessBot*>& bots) {
        return rig.StepUntil(
            [&] {
                return std::all_of(bots.begin(), bots.end(),
                                   [](const HeadlessBot* bot) { return bot->Finished(); });
            },
            20000);
    }

    // GoogleTest builds a new fixture for each test, so no client or server state carries over
    // from one test to the next.
    MatchRig rig;
};

TEST_F(HeadlessBotTest, ThreeBotsPlayATeamFightAndSumUpWhatTheySaw) {
    std::vector<HeadlessBot*> bots;
    std::vector<MatchRig::Client*> clients;
    for (const char* name : {"bot1", "bot2", "bot3"}) {
        MatchRig::Client& client = rig.AddClient(name);
        // The address is kept while more clients are added, so the rig must not move its clients
        // when it grows.
        clients.push_back(&client);
        bots.push_back(&AddBot(client, GameMode::TeamFight, 30.0));
        // One after the other, as players arrive: the first makes the room, the others find it.
        ASSERT_TRUE(rig.StepUntil([&] { return client.Ours() != nullptr; }));
    }
    ASSERT_TRUE(UntilAllFinished(bots));
    int kills = 0;
    int deaths = 0;
    for (const HeadlessBot* bot : bots) {
        const HeadlessBot::Summary& summary = bot->Result();
        SCOPED_TRACE(summary.Line());
        EXPECT_TRUE(summary.failure.empty());
        // Three bots share the room and a bot does not count itself: 3 - 1 = 2.
        EXPECT_EQ(summary.playersSeen, 2);
        EXPECT_GT(summary.kbitDown, 0.0);
        EXPECT_GT(summary.callsReceived, 0u);
        EXPECT_EQ(summary.callsLost, 0u);
        EXPECT_EQ(summary.callsOutOfOrder, 0u);
        kills += summary.kills;
        deaths += summary.deaths;
    }
    // Every kill is somebody's death; deaths by the world are deaths without a kill.
    EXPECT_LE(kills, deaths);
    // A finished bot has also left the match, which shows in its client being back in the menu
    // scene.
    for (const MatchRig::Client* client : clients) {
        EXPECT_EQ(client->SceneName(), "MainMenu");
    }
}

TEST_F(HeadlessBotTest, ABotWithNobodyInSightRefillsAHalfEmptyMagazine) {
    MatchRig::Client& client = rig.AddClient("bot");
    AddBot(client, GameMode::PvPsandbox, 30.0);
    // Ours() is null until the character exists, so the null check has to come before IsAlive().
    ASSERT_TRUE(rig.StepUntil([&] { return client.Ours() != nullptr && client.Ours()->IsAlive(); }));
    BaseWeaponScript* gun = nullptr;
    // The weapon can arrive later than the character. The predicate stores it on each try, so gun
    // is set once the wait succeeds.
    ASSERT_TRUE(rig.StepUntil([&] {
        gun = client.Ours()->GetComponent<PlayerWeaponManager>()->CurrentWeapon.Get();
        return gun != nullptr;
    }));
    // Sets the ammo to the edge of the rule: with a magazine of 30, 15 rounds must not start a
    // reload, while the 14 set further down must.
    client.Do([&] { gun->SetAmmo(gun->MAX_AMMO / 2); });
    // Something that should not happen cannot be waited for, so the bot gets a fixed five steps in
    // which it could wrongly reload.
    for (int step = 0; step < 5; ++step) {
        rig.Step();
    }
    EXPECT_FALSE(gun->isReloading) << "half full is full enough";
    client.Do([&] { gun->SetAmmo(gun->MAX_AMMO / 2 - 1); });
    EXPECT_TRUE(rig.StepUntil([&] { return gun->isReloading; }));
}

TEST_F(HeadlessBotTest, ABotPressesContinueAfterItDies) {
    MatchRig::Client& client = rig.AddClient("bot");
    HeadlessBot& bot = AddBot(client, GameMode::PvPsandbox, 30.0);
    ASSERT_TRUE(rig.StepUntil([&] { return client.Ours() != nullptr && client.Ours()->IsAlive(); }));
    client.Do([&] { client.Ours()->ApplyDamage(1000.0f, -1); });
    // Death has to be seen first. Without this wait the next one could pass at once on the
    // character that has not died yet. The test itself never asks for a respawn, so the return to
    // life must come from the bot.
    ASSERT_TRUE(rig.StepUntil([&] { return !client.Ours()->IsAlive(); }));
    ASSERT_TRUE(rig.StepUntil([&] { return client.Ours()->IsAlive(); }));
    ASSERT_TRUE(UntilAllFinished({&bot}));
    EXPECT_EQ(bot.Result().deaths, 1);
    EXPECT_TRUE(bot.Result().failure.empty());
}

TEST_F(HeadlessBotTest, ABotPlaysAgainAFewSecondsAfterTheMatchEnds) {
    MatchRig::Client& client = rig.AddClient("bot");
    AddBot(client, GameMode::TeamFight, 60.0);
    ASSERT_TRUE(rig.StepUntil([&] { return client.Ours() != nullptr && client.Ours()->IsAlive(); }));
    // As the match controller ends a match on its clock.
    double endedAt = 0.0;
    // The event and the pause go into one Do, so no step of the rig falls between them and endedAt
    // is the time of both.
    client.Do([&] {
        endedAt = Time::GameTime();
        GameController::MatchFinidhed().Raise();
        client.Ours()->EnterPauseMode();
    });
    double resumedAt = 0.0;
    // resumedAt is overwritten on each try and so ends as the game time at which the pause was
    // first seen to be over. It is read inside Do to get this client's clock.
    ASSERT_TRUE(rig.StepUntil([&] {
        client.Do([&] { resumedAt = Time::GameTime(); });
        return !client.Ours()->isPaused;
    }));
    // Only a lower bound: a match ended at 10.0 may resume at 12.95 but not at 12.5.
    EXPECT_GE(resumedAt - endedAt, 2.9) << "the bot looks at the final table first";
}

TEST_F(HeadlessBotTest, ABotWhoseServerStopsReportsAFailedRunWithTrueFigures) {
    MatchRig::Client& client = rig.AddClient("bot");
    HeadlessBot& bot = AddBot(client, GameMode::PvPsandbox, 30.0);
    ASSERT_TRUE(rig.StepUntil([&] { return client.Ours() != nullptr && client.Ours()->IsAlive(); }));
    // Half a second of play gives the bot traffic to count before the connection goes.
    rig.StepSeconds(0.5);
    rig.server.Shutdown();
    ASSERT_TRUE(rig.StepUntil([&] { return bot.Finished(); }));
    const HeadlessBot::Summary& summary = bot.Result();
    EXPECT_NE(summary.failure.find("connection to the room server was lost"), std::string::npos)
        << summary.Line();
    EXPECT_NE(summary.Line().find("failed:"), std::string::npos);
    // The traffic counts carry over the closed connection: no wrapped-around figures.
    EXPECT_GT(summary.kbitDown, 0.0);
    // A count that restarts at 0, less an earlier reading of 5000, would wrap to 4294962296 in
    // unsigned 32 bits. The bound is far below anything like that.
    EXPECT_LT(summary.kbitDown, 10000.0);
    EXPECT_LT(summary.kbitUp, 10000.0);
}

TEST(HeadlessBotSummary, IsOneLineWithEveryFigure) {
    // The values all differ, so two swapped figures would show in the text. The failure stays
    // empty, and the expected line therefore has no "failed:" part.
    HeadlessBot::Summary summary;
    summary.playersSeen = 9;
    summary.shots = 120;
    summary.hits = 31;
    summary.kills = 4;
    summary.deaths = 2;
    summary.roundTripMs = 3;
    summary.kbitUp = 12.5;
    summary.kbitDown = 48.0;
    summary.callsReceived = 5000;
    summary.callsLost = 1;
    summary.callsOutOfOrder = 2;
    EXPECT_EQ(summary.Line(),
              "bot summary: players seen 9, shots 120, hits 31, kills 4, deaths 2, round trip 3 ms, "
              "up 12.5 kbit/s, down 48.0 kbit/s, calls received 5000, lost 1, out of order 2");
}

} // namespace
} // namespace ruckus

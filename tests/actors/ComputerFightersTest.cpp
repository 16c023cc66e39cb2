/*
 * Plays whole offline matches on the shipped content and checks the computer fighters in them: how
 * many come, how they fill the teams, whether they hunt and shoot, and how kills are credited.
 * Play takes the steps from the main menu to a joined player, waiting for each stage before the
 * next one relies on it. The tests then step the engine through Run until a condition holds or its
 * frames are used up, and read the result from the game controller and the characters.
 */
#include "actors/ComputerFighters.h"

#include "actors/ComputerFighter.h"
#include "actors/FighterBrain.h"
#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/ScreenManager.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// The game as a person starts an offline match of the shipped content: the first scene, then
/// the offline room, the mode, the fighters asked for, the map and the team.
class OfflineGame : public ::testing::Test {
protected:
    // The print level is shared by the whole process, so the destructor sets it back to Info for
    // the tests that follow.
    OfflineGame() { Log::SetPrintLevel(LogType::Error); }
    ~OfflineGame() override { Log::SetPrintLevel(LogType::Info); }

    void Play(GameMode mode, const std::string& map, std::optional<int> fighters) {
        SceneLoader::Install(engine);
        ASSERT_TRUE(engine.LoadScene("MainMenu"));
        // The main menu leaves offline mode when it shows, so the match waits for it.
        ASSERT_TRUE(Run(
            [] {
                return DataModel::isPrefabsLoaded() && MultiplayerController::instance() &&
                       ScreenManager::IsReadyForMatch();
            },
            300));
        Network::SetOfflineMode(true);
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
        MultiplayerController::gameType() = mode;
        // Mode and request are set before the map loads, so the match finds them whenever it first
        // looks. Both fields are written, so no count or difficulty from an earlier request
        // remains.
        ComputerFighters::Requested() = {fighters, FighterDifficulty::Normal};
        Network::LoadLevel(map);
        ASSERT_TRUE(Run([] { return GameController::instance() != nullptr; }, 100));
        // The team is joined once the controller exists, and the player appears some frames later,
        // which the next wait covers.
        MultiplayerController::instance()->JoinToTeam(TeamID::TeamA);
        ASSERT_TRUE(Run([] { return GameController::LocalPlayer() != nullptr; }, 100));
    }

    /// Frames of 1/60 s until done holds; false after `frames` of them.
    bool Run(const std::function<bool()>& done, int frames) {
        // The condition is asked before each step and once more on return, so one met by the last
        // step still counts. When it ends the loop early it is therefore called twice in a row
        // without a step between, and a condition that also acts must bear that.
        for (int frame = 0; frame < frames && !done(); ++frame) {
            engine.Step(1.0f / 60.0f);
        }
        return done();
    }

    // A scene without the ComputerFighters object gives the same empty list as one whose object
    // has no fighters.
    static std::vector<CharacterMotor*> Fighters() {
        const ComputerFighters* fighters = Object::FindObjectOfType<ComputerFighters>();
        return fighters != nullptr ? fighters->Fighters() : std::vector<CharacterMotor*>{};
    }

    static CharacterMotor& Player() { return *GameController::LocalPlayer(); }

    // The order matters: the engine uses the folder's path and the scope uses the engine, and
    // destruction runs the other way round.
    test::TempDir data;
    Engine engine{{.name = "offline", .dataDir = data.Path(), .contentDir = RUCKUS_SOURCE_DIR "/content"}};
    EngineScope scope{engine};
};

TEST_F(OfflineGame, AnOfflineTeamFightFillsWithFightersWhoEvenTheTeamsAndPlayAsPlayers) {
    Play(GameMode::TeamFight, "Dust", 3);
    // Three fighters and the player make four; they have 600 frames, 10 s, to arrive.
    ASSERT_TRUE(Run([] { return GameController::instance()->Players.size() == 4; }, 600));
    int teamA = 0;
    int teamB = 0;
    for (const Ref<CharacterMotor>& entry : GameController::instance()->AllPlayersNotDublicated()) {
        (entry->myTeam == TeamID::TeamA ? teamA : teamB) += 1;
    }
    // The player took team A, so one fighter must join A and two must join B.
    EXPECT_EQ(teamA, 2);
    EXPECT_EQ(teamB, 2);
    for (CharacterMotor* fighter : Fighters()) {
        EXPECT_TRUE(fighter->isComputerFighter);
        EXPECT_FALSE(fighter->IsLocalPlayer());
        // The room's characters: the offline client acts for them as a master would.
        EXPECT_EQ(Network::Client().OwnerOf(fighter->ViewId()), 0);
        EXPECT_NE(fighter->GetComponent<ComputerFighter>(), nullptr);
        EXPECT_FALSE(fighter->playerInfo.name.empty());
    }
    // The player stands still: the enemy hunts them down and shoots.
    const float full = Player().HP();
    // 120 * 60 frames are two minutes of play at 60 frames a second.
    ASSERT_TRUE(Run([&] { return Player().HP() < full; }, 120 * 60));
    // The fighters' shots leave the player's ammunition on the screen alone.
    const BaseWeaponScript* gun = Player().HeldWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(GameWindow::instance()->ammoCount->text, std::to_string(gun->ammo()));
}

TEST_F(OfflineGame, KillsOnBothSidesAreCreditedAsTheMatchControllerCreditsThePlayer) {
    Play(GameMode::TeamFight, "Dust", 4);
    int playerKills = 0;
    const Subscription counting = GameController::PlayerMakeKill().Add([&] { ++playerKills; });
    // The player plays with the fighters' own brain, as a person at the screen would.
    FighterBrain brain(GameMode::TeamFight, FighterDifficulty::Hard, 7);
    // Adds up the kills afresh at each call, from the fighters present at that moment.
    const auto fighterKills = [] {
        int kills = 0;
        for (const CharacterMotor* fighter : Fighters()) {
            kills += fighter->fragsCount;
        }
        return kills;
    };
    ASSERT_TRUE(Run(
        [&] {
            // The condition also plays: Run asks it before each step, so the brain acts on the
            // player ahead of each frame.
            brain.Drive(Player());
            return playerKills > 0 && fighterKills() > 0;
        },
        60 * 90));
    // The event counter and the character's own count come by separate ways and must agree.
    EXPECT_EQ(Player().fragsCount, playerKills);
    EXPECT_GE(Player().playerInfo.score, GameController::KillScoreReward);
    const TeamsScores& scores = GameController::instance()->teamScores;
    EXPECT_GT(scores.TeamAScore + scores.TeamBScore, 0);
}

TEST_F(OfflineGame, OnlyTheFightModesGetFightersUnlessTheyAreAskedFor) {
    // Asked before Play makes a request, so these are the counts the modes get by default.
    EXPECT_EQ(ComputerFighters::CountFor(GameMode::TeamFight), ComputerFighters::DefaultCount);
    EXPECT_EQ(ComputerFighters::CountFor(GameMode::Sandbox), 0);
    EXPECT_EQ(ComputerFighters::CountFor(GameMode::ZombieApocalypse), 0);
    Play(GameMode::ZombieApocalypse, "BattleHouseZombie", std::nullopt);
    // The condition is never true, so this simply lets 120 frames, 2 s, pass for fighters to turn
    // up.
    Run([] { return false; }, 120);
    EXPECT_TRUE(Fighters().empty());
    // An explicit request overrides the mode's 0, but 99 is cut to MaxCount.
    ComputerFighters::Requested().count = 99;
    EXPECT_EQ(ComputerFighters::CountFor(GameMode::Sandbox), ComputerFighters::MaxCount);
}

TEST_F(OfflineGame, AMatchOfEightFightersAmongTheZombiesRunsItsFullTimeWithoutAnError) {
    std::vector<std::string> complaints;
    // Listening starts before Play, so complaints while the menu and map load count as well.
    const Subscription listening = Log::MessageReceived().Add([&](std::string_view text, LogType type) {
        if (type != LogType::Info) {
            complaints.emplace_back(text);
        }
    });
    int matchesEnded = 0;
    const Subscription ending = GameController::MatchFinidhed().Add([&] { ++matchesEnded; });
    Play(GameMode::TeamFight, "Survival", 8);
    // Up to 230 s of play for the match to end.
    ASSERT_TRUE(Run([&] { return matchesEnded > 0; }, 230 * 60));
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    // The player's own kills are left out; the fighters of both teams must have scored themselves.
    int killsA = 0;
    int killsB = 0;
    for (const CharacterMotor* fighter : Fighters()) {
        (fighter->myTeam == TeamID::TeamA ? killsA : killsB) += fighter->fragsCount;
    }
    EXPECT_GT(killsA, 0);
    EXPECT_GT(killsB, 0);
}

} // namespace
} // namespace ruckus

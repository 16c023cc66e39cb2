/*
 * Covers the match controller in a single offline process: creating the local character, team
 * colours and scores, the end of a timed match, battle-royale winners and restoring a saved game.
 * The tests start a match, choose a team where the mode asks for one, and run frames until the
 * characters have reported themselves to the controller. Many then call the controller's methods
 * directly, including the handlers of remote calls, and read its public fields and the recorded
 * events.
 */
#include "match/GameController.h"
#include "character/CharacterMotor.h"
#include "match/DataModel.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

#include "OfflineMatch.h"

#include <gtest/gtest.h>

#include <optional>

namespace ruckus {
namespace {

using test::OfflineMatch;

TEST(GameControllerTest, LocalCharacterIsCreatedOnceAtItsTeamsPoint) {
    OfflineMatch match(GameMode::TeamFight);
    GameController& controller = match.Start();
    int created = 0;
    const Subscription onCreated =
        GameController::OurPlayerCreated().Add([&](CharacterMotor&) { ++created; });
    match.RunFrames(5);
    EXPECT_FALSE(controller.OurPlayer) << "team fights wait for the team panel";
    match.Rooms().JoinToTeam(TeamID::TeamB);
    // The repeated choice must not create a second character.
    match.Rooms().JoinToTeam(TeamID::TeamB);
    match.RunUntilJoined();
    match.RunFrames(3);
    ASSERT_TRUE(controller.OurPlayer);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(controller.OurPlayer->Name().starts_with("-------OurPlayer-------TeamB_"))
        << controller.OurPlayer->Name() << ": named after its team and nickname once it has started";
    EXPECT_EQ(controller.OurPlayer->GetTransform().Position().x, 20.0f) << "one of team B's points";
    ASSERT_EQ(controller.Players.size(), 1u) << "the local character reported its start";
    EXPECT_EQ(controller.Players[0], controller.OurPlayer);
    const auto all = controller.AllPlayers();
    // AllPlayers() adds the local character to those in Players, so it appears twice once it has
    // reported its start. Code that counts players has to allow for this.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], controller.OurPlayer);
}

TEST(GameControllerTest, OfflineSandboxPutsThePlayerInTeamAAndDrawsNamesWhite) {
    OfflineMatch match(GameMode::Sandbox);
    GameController& controller = match.Start();
    // No team is chosen here; the character appears all the same and the team is set to A.
    match.RunUntilJoined();
    ASSERT_TRUE(controller.OurPlayer);
    EXPECT_EQ(match.Rooms().playerSelectedTeamID, TeamID::TeamA);
    EXPECT_EQ(controller.GetTeamColor(TeamID::TeamA), Color::White);
    EXPECT_EQ(controller.GetTeamColor(TeamID::TeamB), Color::White);
}

TEST(GameControllerTest, TeamColoursFollowTheChosenTeam) {
    OfflineMatch match(GameMode::TeamFight);
    auto& catalogue = GameObject::Create("Catalogue").AddComponent<DataModel>();
    catalogue.teamA_Color = Color{0, 0, 1, 1};
    catalogue.teamB_Color = Color{1, 0, 0, 1};
    // The colours below come from DataModel::instance(), so it must name this catalogue before
    // they are read.
    match.RunFrames(2);
    ASSERT_EQ(DataModel::instance(), &catalogue);
    GameController& controller = match.Start();
    match.Rooms().playerSelectedTeamID = TeamID::TeamB;
    // The two colours stand for own side and other side, not for fixed teams. With team B chosen,
    // team B gets teamA_Color, and both team A and None get teamB_Color.
    EXPECT_EQ(controller.GetTeamColor(TeamID::TeamB), catalogue.teamA_Color);
    EXPECT_EQ(controller.GetTeamColor(TeamID::TeamA), catalogue.teamB_Color);
    EXPECT_EQ(controller.GetTeamColor(TeamID::None), catalogue.teamB_Color);
}

TEST(GameControllerTest, ReceivedTeamScoresOverwriteTheOwnOnes) {
    OfflineMatch match(GameMode::TeamFight);
    GameController& controller = match.Start();
    controller.AddTeamScore(GameController::KillScoreReward, TeamID::TeamA);
    controller.AddTeamScore(GameController::KillScoreReward, TeamID::TeamA);
    // A reward for no team is dropped: team A stays at 10 + 10 = 20.
    controller.AddTeamScore(GameController::KillScoreReward, TeamID::None);
    EXPECT_EQ(controller.teamScores.TeamAScore, 20);
    controller.SyncTeamScoreR(3, 40);
    EXPECT_EQ(controller.teamScores.TeamAScore, 3);
    EXPECT_EQ(controller.teamScores.TeamBScore, 40);
    EXPECT_EQ(controller.GetTeamScore(TeamID::TeamB), 40);
    // -1 marks a team that has no score, as opposed to a score of 0.
    EXPECT_EQ(controller.GetTeamScore(TeamID::None), -1);
    controller.SyncTeamScoreR(-5, 7);
    EXPECT_EQ(controller.teamScores.TeamAScore, 0) << "a counter from the wire is never negative";
    controller.ResetTeamScore();
    EXPECT_EQ(controller.teamScores.TeamBScore, 0);
}

TEST(GameControllerTest, TeamScoresCountOnlyInTeamFights) {
    OfflineMatch match(GameMode::PvPsandbox);
    GameController& controller = match.Start();
    controller.AddTeamScore(10, TeamID::TeamA);
    EXPECT_EQ(controller.teamScores.TeamAScore, 0);
}

TEST(GameControllerTest, TimedMatchEndPausesAndThenResetsTheTeamScores) {
    OfflineMatch match(GameMode::TeamFight);
    GameController& controller = match.Start();
    match.Rooms().JoinToTeam(TeamID::TeamA);
    match.RunUntilJoined();
    match.RunFrames(2);
    ASSERT_TRUE(controller.OurPlayer);
    controller.AddTeamScore(30, TeamID::TeamA);
    // Runs just past the end of the match: if 3 seconds are gone, it runs 217.05 more. The
    // overshoot is small because the scores have to be seen before they are reset, which happens
    // within the following second.
    match.RunSeconds(220 - (Network::Time() - controller.gameStartTime) + 0.05);
    ASSERT_EQ(match.matchEnds.size(), 1u);
    EXPECT_TRUE(controller.OurPlayer->isPaused);
    EXPECT_EQ(controller.teamScores.TeamAScore, 30);
    match.RunSeconds(1);
    EXPECT_EQ(controller.teamScores.TeamAScore, 0);
    int continued = 0;
    const Subscription onContinue = GameController::ContinueMatch().Add([&] { ++continued; });
    controller.OnClickPlayAgain();
    EXPECT_FALSE(controller.OurPlayer->isPaused);
    EXPECT_EQ(continued, 1);
}

/// A battle-royale match of the local player and the named others, all alive.
struct BattleRoyale {
    // The subscription at the end depends on this order: it is destroyed first, before the list
    // its handler appends to.
    OfflineMatch match{GameMode::BattleRoyalePvP};
    GameController& controller = match.Start();
    std::vector<CharacterMotor*> others;
    std::vector<std::string> winners;
    Subscription finished = GameController::BattleRoyaleFinished().Add(
        [this](const std::string& name) { winners.push_back(name); });

    explicit BattleRoyale(const std::vector<std::string>& names, bool withLocalPlayer = true) {
        if (withLocalPlayer) {
            // Choosing a team is what creates the local character, even when the choice is None.
            // Without this call the match holds just the named others.
            match.Rooms().JoinToTeam(TeamID::None);
        }
        for (const std::string& name : names) {
            others.push_back(&match.AddCharacter(name));
        }
        // Gives the characters time to start and report themselves, since the winner is sought
        // among those the controller knows.
        match.RunFrames(5);
    }

    void Kill(CharacterMotor& victim) {
        // The health goes to zero before the report, because the controller counts who is still
        // alive when it is told of a death.
        victim.playerInfo.hitPoints = 0;
        controller.OnPlayerKilled(victim);
    }
};

TEST(GameControllerBattleRoyaleTest, LastSurvivorWins) {
    BattleRoyale royale({"Anna", "Boris"}, false);
    ASSERT_EQ(royale.controller.Players.size(), 2u);
    royale.Kill(*royale.others[0]);
    ASSERT_EQ(royale.winners, std::vector<std::string>{"Boris"});
    EXPECT_EQ(royale.match.matchEnds.size(), 1u);
}

TEST(GameControllerBattleRoyaleTest, NobodyLeftAliveSendsAnEmptyWinner) {
    BattleRoyale royale({"Anna"}, false);
    // No one is alive after this, and the end is still announced, with an empty name.
    royale.Kill(*royale.others[0]);
    EXPECT_EQ(royale.winners, std::vector<std::string>{""});
}

TEST(GameControllerBattleRoyaleTest, MasterCountsItsOwnCharacterOnce) {
    BattleRoyale royale({"Anna", "Boris"});
    GameController& controller = royale.controller;
    ASSERT_TRUE(controller.OurPlayer);
    controller.OurPlayer->playerInfo.name = "Master";
    royale.Kill(*royale.others[0]);
    EXPECT_TRUE(royale.winners.empty()) << "the master's character and Boris live";
    // Three were alive, so the first death left two and this one leaves the local character.
    // Counting it twice, as AllPlayers() lists it, would still give two and no winner.
    royale.Kill(*royale.others[1]);
    EXPECT_EQ(royale.winners, std::vector<std::string>{"Master"});
    EXPECT_TRUE(controller.OurPlayer->isPaused);
}

TEST(GameControllerBattleRoyaleTest, StartDropsTheLocalCharacterFortyUnitsAboveARespawnPoint) {
    BattleRoyale royale({});
    GameController& controller = royale.controller;
    ASSERT_TRUE(controller.OurPlayer);
    controller.StartBattleRoyaleGame();
    // Read without running a frame in between, so the character has not begun to fall.
    const Vector3 position = controller.OurPlayer->GetTransform().Position();
    EXPECT_FLOAT_EQ(position.y, 40.1f);
    EXPECT_FLOAT_EQ(position.x, 0.0f) << "a respawn point, not a team point";
}

TEST(GameControllerTest, SavedGameIsRestoredOnceAtItsPoses) {
    OfflineMatch match(GameMode::Sandbox);
    // The game has to be stored before Start(), which restores it. The items with an empty and
    // with an unknown template must be skipped without spoiling the first.
    GameController::gameConfigData().savedGame.items = std::vector<SavedItem>{
        {1, 0, "Props/Crate", {1, 2, 3}, {0, 90, 0}},
        {2, 0, "", {0, 0, 0}, {0, 0, 0}},
        {3, 0, "Props/NoSuchThing", {0, 0, 0}, {0, 0, 0}},
    };
    GameObject& controllerObject = match.Start().GetGameObject();
    const GameObject* crate = GameObject::Find("Crate(Clone)");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform().Position(), (Vector3{1, 2, 3}));
    // The angle is read back from the stored rotation, so it is compared with a tolerance.
    EXPECT_NEAR(crate->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    Object::Destroy(controllerObject);
    // After this frame the controller is gone and has taken the saved game with it, so a later
    // match does not restore it again.
    match.RunFrames(1);
    EXPECT_FALSE(GameController::gameConfigData().savedGame.items.has_value());
    EXPECT_EQ(GameController::instance(), nullptr);
}

} // namespace
} // namespace ruckus

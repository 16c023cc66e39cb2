/*
 * Checks the tables shown at the end of a match in four game modes, and the coins and experience
 * they pay. Each test sets scores or kills directly on the characters or the controller, ends the
 * match through the clock, the window or an event, and reads texts and balances back. Showing a
 * result also pays the reward, so balances have to be read beforehand and a fresh rig is used for
 * every case.
 */
#include "hud/CaptureFlagFinalTable.h"
#include "hud/FinalTable.h"
#include "hud/TeamFightFinalTable.h"
#include "hud/TeamPlayerRowFinal.h"

#include "character/CharacterMotor.h"
#include "economy/LocalStore.h"
#include "hud/BattleRoyalePvPFinalTable.h"
#include "hud/GameWindow.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

std::string TextAt(const HudRig& rig, const std::string& path) {
    return rig.Find(path).GetComponent<Text>()->text;
}

/// The rows under a table's content, in order.
std::vector<TeamPlayerRowFinal*> Rows(const HudRig& rig, const std::string& content) {
    std::vector<TeamPlayerRowFinal*> rows;
    const Transform& container = rig.Find(content).GetTransform();
    for (int i = 0; i < container.ChildCount(); ++i) {
        const GameObject& row = container.GetChild(i)->GetGameObject();
        // Hidden children are left out, so a team without players gives an empty list.
        if (row.ActiveSelf()) {
            rows.push_back(row.GetComponent<TeamPlayerRowFinal>());
        }
    }
    return rows;
}

/// Ends the running timed match in the next frames.
void EndTheMatch(HudRig& rig) {
    GameController& controller = rig.match.Controller();
    // The elapsed time becomes levelDuration minus 0.15, so the match ends about halfway through
    // the 0.3 s run below.
    controller.gameStartTime = Network::Time() - GameController::gameConfigData().levelDuration + 0.15;
    rig.match.RunSeconds(0.3);
    // Exactly one end: the clock stays past the limit for the rest of the run and must not end the
    // match again.
    ASSERT_EQ(rig.match.matchEnds.size(), 1u);
}

// Team A needs more points than team B; otherwise any point at all gives the match to team B, so
// 5:5 goes to B. Only 0:0 returns the previous winner, which may be None.
TEST(TeamFightWinnerTest, AnyScoreDecidesATieGoesToTeamBAndNoScoreKeepsTheLastWinner) {
    struct Case {
        int teamA;
        int teamB;
        TeamID previous;
        TeamID winner;
    };
    for (const Case& c : std::vector<Case>{{30, 10, TeamID::None, TeamID::TeamA},
                                           {10, 30, TeamID::TeamA, TeamID::TeamB},
                                           {5, 5, TeamID::None, TeamID::TeamB},
                                           {0, 3, TeamID::TeamA, TeamID::TeamB},
                                           {0, 0, TeamID::TeamA, TeamID::TeamA},
                                           {0, 0, TeamID::None, TeamID::None}}) {
        EXPECT_EQ(TeamFightFinalTable::Winner(c.teamA, c.teamB, c.previous), c.winner)
            << c.teamA << ":" << c.teamB;
    }
}

TEST(TeamFightFinalTableTest, TheMatchEndShowsTheWinnersRowsAndPaysTheLocalPlayer) {
    HudRig rig(GameMode::TeamFight, true);
    CharacterMotor& local = rig.Player();
    // The points come from this call alone. The three kills below add none, so both the row and
    // the team still show 30.
    local.AddScore(30);
    for (int kill = 0; kill < 3; ++kill) {
        local.HandleMakeKill();
    }
    local.HandleMyDeath();
    // Set directly, to give each column of the row a different value (3, 2, 1 and 30); a mixed-up
    // column would then show.
    local.playerInfo.killAssistsCount = 2;
    // Both balances are read before the end, because opening the table already pays.
    const int coins = LocalStore::currencyBalance();
    const int exp = DataModel::PlayerExp();

    EndTheMatch(rig);
    const std::string table = "TeamFightFinalTable/";
    EXPECT_TRUE(rig.Find("TeamFightFinalTable").ActiveSelf());
    EXPECT_FALSE(rig.Find("MainUI").ActiveSelf());
    EXPECT_TRUE(rig.Find(table + "Win").ActiveSelf());
    EXPECT_FALSE(rig.Find(table + "Defeat").ActiveSelf());
    EXPECT_EQ(TextAt(rig, table + "TeamAScore"), "30");
    EXPECT_EQ(TextAt(rig, table + "TeamBScore"), "0");

    const std::vector<TeamPlayerRowFinal*> rows = Rows(rig, table + "TeamA/Scroll/Content");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->playerName->text, local.playerInfo.name);
    EXPECT_EQ(rows[0]->kills->text, "3");
    EXPECT_EQ(rows[0]->killAssists->text, "2");
    EXPECT_EQ(rows[0]->deaths->text, "1");
    EXPECT_EQ(rows[0]->score->text, "30");
    EXPECT_TRUE(rows[0]->playerName->Bold()) << "the local player's row stands out";
    EXPECT_TRUE(Rows(rig, table + "TeamB/Scroll/Content").empty());

    // All of one player's kills in a match of one: 5, and 1 for the won match.
    EXPECT_EQ(TextAt(rig, table + "Reward/Coins"), "+6");
    EXPECT_EQ(TextAt(rig, table + "Reward/Exp"), "+6");
    EXPECT_EQ(LocalStore::currencyBalance(), coins + 6);
    EXPECT_EQ(DataModel::PlayerExp(), exp + 6);
    // Nothing may be left waiting for a later save, or a player who quits at the table would lose
    // the reward.
    EXPECT_FALSE(Settings::Store().HasPendingChanges()) << "the reward is stored at once";
}

TEST(TeamFightFinalTableTest, TheLockPanelHoldsOffTapsForAMomentThenPlayAgainContinues) {
    HudRig rig(GameMode::TeamFight, true);
    EndTheMatch(rig);
    // The match ended up to one frame ago.
    rig.Frames(2);
    EXPECT_FALSE(rig.Find("TeamFightFinalTable/Lock").ActiveSelf());
    // Confirms that the end of the match paused the player, so that the check at the end proves
    // the button resumed him.
    ASSERT_TRUE(rig.Player().isPaused);
    ASSERT_TRUE(rig.Find("TeamFightFinalTable/PlayAgainButton").GetComponent<Button>()->Click());
    EXPECT_FALSE(rig.Find("TeamFightFinalTable").ActiveSelf());
    EXPECT_TRUE(rig.Find("MainUI").ActiveSelf());
    EXPECT_FALSE(rig.Player().isPaused);
}

TEST(TeamFightFinalTableTest, ATeamThatScoredNothingSeesItsDefeatAndEarnsNoWinBonus) {
    HudRig rig(GameMode::TeamFight, true);
    // Sets the team scores to 0:20 without any kills, so the local player in team A loses and his
    // share of the kills is zero.
    rig.match.Controller().SyncTeamScoreR(0, 20);
    const int coins = LocalStore::currencyBalance();
    EndTheMatch(rig);
    EXPECT_FALSE(rig.Find("TeamFightFinalTable/Win").ActiveSelf());
    EXPECT_TRUE(rig.Find("TeamFightFinalTable/Defeat").ActiveSelf());
    // No kills of a single player: 0 ÷ 1 × 5 raised to 1.
    EXPECT_EQ(LocalStore::currencyBalance(), coins + 1);
}

/// A free-for-all match of the local player and three others, with the kills given.
struct FreeForAll {
    // The rig and the counters are declared further down but are initialised before this body
    // runs. Kills are written straight into fragsCount, so no fight is needed.
    explicit FreeForAll(int ownFrags, std::vector<int> otherFrags) {
        for (size_t i = 0; i < otherFrags.size(); ++i) {
            CharacterMotor& other = rig.match.AddCharacter("Other" + std::to_string(i));
            other.fragsCount = otherFrags[i];
        }
        // Lets the added characters start up before the match is finished.
        rig.Frames(2);
        rig.Player().fragsCount = ownFrags;
        // Both values must be read before OnMatchFinished, which pays the reward and counts the
        // win.
        coins = LocalStore::currencyBalance();
        wins = Settings::GetInt("mult_score");
        rig.Window().OnMatchFinished();
    }

    HudRig rig{GameMode::PvPsandbox, true};
    int coins = 0;
    int wins = 0;
};

TEST(FinalTableTest, EveryPlayerHasARowMostKillsFirst) {
    // The local player has 2 kills and the others 1, 4 and 0, so he belongs in the second row, in
    // neither the order of joining nor of the list.
    FreeForAll match(2, {1, 4, 0});
    const std::vector<TeamPlayerRowFinal*> rows = Rows(match.rig, "FinalTable/Players/Scroll/Content");
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> kills;
    for (const TeamPlayerRowFinal* row : rows) {
        kills.push_back(row->kills->text);
    }
    EXPECT_EQ(kills, (std::vector<std::string>{"4", "2", "1", "0"}));
    EXPECT_EQ(rows[1]->playerName->text, match.rig.Player().playerInfo.name);
    EXPECT_TRUE(rows[1]->playerName->Bold());
    EXPECT_FALSE(rows[0]->playerName->Bold());
}

// The share is own kills divided by all kills, times the pool, rounded up and at least 1: 3 ÷ 7 ×
// 20 = 8.57 pays 9. A win needs no more than a tie for the most kills, so the case with no kills
// at all counts as one.
TEST(FinalTableTest, TheRewardIsTheLocalShareOfTheKillsAndAWinCounts) {
    struct Case {
        int own;
        std::vector<int> others;
        int reward;
        bool win;
    };
    // Four players: a pool of 20. 0 kills in all pay 1; 5 of 10 pay 10; 3 of 7 pay ceil(8.57).
    for (const Case& c :
         std::vector<Case>{{0, {0, 0, 0}, 1, true}, {5, {3, 2, 0}, 10, true}, {3, {4, 0, 0}, 9, false}}) {
        FreeForAll match(c.own, c.others);
        EXPECT_EQ(TextAt(match.rig, "FinalTable/Reward/Coins"), "+" + std::to_string(c.reward));
        EXPECT_EQ(LocalStore::currencyBalance(), match.coins + c.reward);
        // The stored number of wins goes up by one at most, and stays put when another player has
        // more kills.
        EXPECT_EQ(Settings::GetInt("mult_score"), match.wins + (c.win ? 1 : 0)) << c.own;
    }
}

// The first score shown is the local side's, though its label is named TeamAScore: a player of
// team B at 3:1 reads 1, then 3. A draw pays the same as a win, 7 coins against 3 for a defeat,
// and experience is twice the coins.
TEST(CaptureFlagFinalTableTest, TheLocalSideComesFirstAndAWinPaysMore) {
    struct Case {
        TeamID local;
        int teamA;
        int teamB;
        std::string shownOwn;
        std::string shownOther;
        int coins;
        int exp;
    };
    for (const Case& c : std::vector<Case>{{TeamID::TeamA, 3, 1, "3", "1", 7, 14},
                                           {TeamID::TeamB, 3, 1, "1", "3", 3, 6},
                                           {TeamID::TeamB, 2, 2, "2", "2", 7, 14}}) {
        HudRig rig(GameMode::CaptureFlag, true);
        // Has to be set before ShowScores, which uses it to choose the order of the scores and the
        // reward.
        rig.Player().myTeam = c.local;
        const int coins = LocalStore::currencyBalance();
        const int exp = DataModel::PlayerExp();
        auto& table = *rig.Find("CaptureFlagFinalTable").GetComponent<CaptureFlagFinalTable>();
        // Pays as well as shows, so it is called once per rig.
        table.ShowScores(c.teamA, c.teamB);
        EXPECT_EQ(TextAt(rig, "CaptureFlagFinalTable/TeamAScore"), c.shownOwn);
        EXPECT_EQ(TextAt(rig, "CaptureFlagFinalTable/TeamBScore"), c.shownOther);
        EXPECT_EQ(LocalStore::currencyBalance(), coins + c.coins);
        EXPECT_EQ(DataModel::PlayerExp(), exp + c.exp);
    }
}

TEST(BattleRoyalePvPFinalTableTest, TheEndOfTheBattleShowsTheSurvivorOrNobody) {
    HudRig rig(GameMode::BattleRoyalePvP, true);
    // Goes through the controller with a name, and that alone has to open the table and hide the
    // main screen.
    rig.match.Controller().BattleRoyaleFinishedR("Bob");
    EXPECT_TRUE(rig.Find("BattleRoyalePvPFinalTable").ActiveSelf());
    EXPECT_FALSE(rig.Find("MainUI").ActiveSelf());
    EXPECT_EQ(TextAt(rig, "BattleRoyalePvPFinalTable/Winner"), "Bob");
    // Raises the event itself with an empty name, meaning that nobody survived. The table is
    // already open and has to replace the earlier name.
    GameController::BattleRoyaleFinished().Raise("");
    EXPECT_EQ(TextAt(rig, "BattleRoyalePvPFinalTable/Winner"), "Nobody O_o");
}

} // namespace
} // namespace ruckus

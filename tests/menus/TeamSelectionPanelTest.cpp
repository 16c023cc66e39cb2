/*
 * Checks when the team panel of an offline match is shown and which team the player ends up in: by
 * a tap, by the timer, at once because one team is smaller, or without a choice in modes that
 * offer none. The fixture builds a HUD whose player has not joined; tests may add other
 * characters, then let match time run and read the panel's objects by path. The local player is
 * null until he joins, which tells waiting from joined.
 */
#include "menus/TeamSelectionPanel.h"
#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "hud/HudRig.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// An offline match with the game's HUD whose player has not joined yet: the team panel decides.
class TeamSelectionPanelTest : public ::testing::Test {
protected:
    // The mode is a parameter so that derived fixtures can run the same helpers in another mode.
    explicit TeamSelectionPanelTest(GameMode mode = GameMode::TeamFight)
        : hud(mode, /*mobile=*/true, SystemLanguage::English, {}, /*joinAtOnce=*/false) {}

    /// Characters already in the match in that team, listed before the panel lists the teams.
    void AddPlayers(int count, TeamID team) {
        // The numbers start at 0 in each call: five for team A are Ann0 to Ann4, and two for team
        // B are Bob0 and Bob1.
        for (int index = 0; index < count; ++index) {
            hud.match.AddCharacter((team == TeamID::TeamA ? "Ann" : "Bob") + std::to_string(index)).myTeam =
                team;
        }
    }

    bool Shown(const std::string& path) const { return hud.Find(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) const { return hud.Find(path).GetComponent<Text>()->text; }
    const CharacterMotor* Player() const { return GameController::LocalPlayer(); }
    void Seconds(double seconds) { hud.match.RunSeconds(seconds); }

    test::HudRig hud;
};

TEST_F(TeamSelectionPanelTest, TheTimerJoinsATeamWhenThePlayerDoesNotChoose) {
    EXPECT_TRUE(Shown("TeamSelectionPanel"));
    EXPECT_FALSE(Shown("MainUI")) << "the match's controls wait for the choice";
    Seconds(1.0);
    EXPECT_EQ(TextOf("TeamSelectionPanel/Timer"), "10");
    EXPECT_TRUE(Shown("TeamSelectionPanel/TeamA/Face/Select"));
    EXPECT_FALSE(Shown("TeamSelectionPanel/TeamA/Face/Full"));
    // Twelve seconds have now passed in all and the countdown has given way to the text. The
    // loading sign is up at 12.7 seconds, and by 13.7 the player has joined.
    Seconds(11.0);
    EXPECT_EQ(TextOf("TeamSelectionPanel/Timer"), "Joining random...");
    EXPECT_FALSE(Shown("TeamSelectionPanel/Loading"));
    Seconds(0.7);
    EXPECT_TRUE(Shown("TeamSelectionPanel/Loading"));
    // Loading comes before joining, so there is still no character at this point.
    EXPECT_EQ(Player(), nullptr);
    Seconds(1.0);
    ASSERT_NE(Player(), nullptr) << "joined past the end of the choice";
    // Both teams are empty, so either may be picked; the test rules out just the lack of a team.
    EXPECT_NE(Player()->myTeam, TeamID::None);
    EXPECT_FALSE(Shown("TeamSelectionPanel"));
    EXPECT_TRUE(Shown("MainUI"));
}

TEST_F(TeamSelectionPanelTest, ATapOnATeamJoinsItAtOnce) {
    Seconds(1.0);
    hud.Tap(0, hud.CentreOf("TeamSelectionPanel/TeamB/Face/Select"));
    // Half a second is far short of the countdown, so the join can be put down to the tap.
    Seconds(0.5);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->myTeam, TeamID::TeamB);
    EXPECT_FALSE(Shown("TeamSelectionPanel"));
}

TEST_F(TeamSelectionPanelTest, AFullTeamShowsItsFullButtonAndTheTimerJoinsTheSmallerTeam) {
    // A room of ten makes two teams of five, so five characters fill team A while two leave room
    // in team B.
    AddPlayers(5, TeamID::TeamA);
    AddPlayers(2, TeamID::TeamB);
    Seconds(1.0);
    EXPECT_FALSE(Shown("TeamSelectionPanel/TeamA/Face/Select")) << "five of a room of ten fill a team";
    EXPECT_TRUE(Shown("TeamSelectionPanel/TeamA/Face/Full"));
    EXPECT_TRUE(Shown("TeamSelectionPanel/TeamB/Face/Select"));
    const auto* panel = hud.Find("TeamSelectionPanel").GetComponent<TeamSelectionPanel>();
    EXPECT_EQ(panel->teamA_count, 5);
    EXPECT_EQ(panel->teamB_count, 2);
    const Transform& listA = hud.Find("TeamSelectionPanel/TeamA/Face/Players").GetTransform();
    ASSERT_EQ(listA.ChildCount(), 5);
    // Rows follow the order in which the characters were added, so the first one is Ann0.
    EXPECT_EQ(listA.GetChild(0)->Find("Name")->GetGameObject().GetComponent<Text>()->text, "Ann0");
    // Fourteen seconds in all, a little more than the first test needs to see the join finished.
    // With five against two the timer has to settle on team B.
    Seconds(13.0);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->myTeam, TeamID::TeamB);
}

class BattleRoyaleTeamsPanelTest : public TeamSelectionPanelTest {
protected:
    BattleRoyaleTeamsPanelTest() : TeamSelectionPanelTest(GameMode::BattleRoyaleTeams) {}
};

TEST_F(BattleRoyaleTeamsPanelTest, TheSmallerTeamIsJoinedAtOnceAndEqualTeamsWaitForThePlayer) {
    EXPECT_TRUE(Shown("BattleRoyaleLobbyWaitingPanel"));
    // The teams stand at 0 to 0. Two seconds are longer than the 1.2 that are enough for the
    // automatic join when the teams are uneven, so a null player means the panel is really
    // waiting.
    Seconds(2.0);
    EXPECT_EQ(Player(), nullptr) << "equal teams: the player or the timer chooses";
    EXPECT_TRUE(Shown("TeamSelectionPanel"));
}

class BattleRoyaleTeamsUnevenPanelTest : public TeamSelectionPanelTest {
protected:
    BattleRoyaleTeamsUnevenPanelTest() : TeamSelectionPanelTest(GameMode::BattleRoyaleTeams) {
        // Added in the constructor, before any match time runs, so the panel finds 1 against 0
        // from its first look and sends the player to team B.
        AddPlayers(1, TeamID::TeamA);
    }
};

TEST_F(BattleRoyaleTeamsUnevenPanelTest, TheSmallerTeamIsJoinedAtOnce) {
    Seconds(1.2);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->myTeam, TeamID::TeamB);
    EXPECT_FALSE(Shown("TeamSelectionPanel"));
}

TEST(TeamSelectionPanelModesTest, ModesWithoutAChoiceJoinAtOnceWithTheirTeam) {
    struct Case {
        GameMode mode;
        TeamID team;
        bool lobbyShown;
    };
    // Of these modes, Sandbox and Survival put the player in team A and the rest leave him without
    // a team. BattleRoyalePvP alone also shows the lobby's waiting panel.
    const std::vector<Case> cases{{GameMode::PvPsandbox, TeamID::None, false},
                                  {GameMode::ZombieApocalypse, TeamID::None, false},
                                  {GameMode::Sandbox, TeamID::TeamA, false},
                                  {GameMode::Survival, TeamID::TeamA, false},
                                  {GameMode::BattleRoyalePvP, TeamID::None, true}};
    for (const Case& test : cases) {
        // The loop variable hides the namespace of the same name, but a name before :: is looked
        // up among namespaces, types and templates only, so test::HudRig still finds the rig. The
        // HUD is torn down at the end of each pass, before the next mode builds its own.
        test::HudRig hud(test.mode, true, SystemLanguage::English, {}, false);
        hud.match.RunSeconds(0.5);
        EXPECT_FALSE(hud.Find("TeamSelectionPanel").ActiveInHierarchy()) << static_cast<int>(test.mode);
        EXPECT_TRUE(hud.Find("MainUI").ActiveInHierarchy()) << static_cast<int>(test.mode);
        EXPECT_EQ(hud.match.Rooms().playerSelectedTeamID, test.team) << static_cast<int>(test.mode);
        EXPECT_EQ(hud.Find("BattleRoyaleLobbyWaitingPanel").ActiveInHierarchy(), test.lobbyShown)
            << static_cast<int>(test.mode);
    }
}

TEST(TeamSelectionPanelModesTest, APlayerWhoJoinedAnotherWayNeverSeesThePanel) {
    // Unlike the tests above, this one leaves out the last argument, so the player comes into the
    // match without the panel.
    test::HudRig hud(GameMode::TeamFight, true);
    hud.match.RunSeconds(2.0);
    EXPECT_FALSE(hud.Find("TeamSelectionPanel").ActiveInHierarchy());
    EXPECT_TRUE(hud.Find("MainUI").ActiveInHierarchy());
}

} // namespace
} // namespace ruckus

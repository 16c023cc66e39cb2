/*
 * Drives the offline match panel by clicks, from its first values to a running match. The fixture
 * opens the panel in its constructor; the tests then press the board's buttons, read the values
 * back from its texts, and compare the started match with them. The chosen fighters travel to the
 * match through the shared ComputerFighters::Requested, while the map and mode show up as the
 * active scene and the game type.
 */
#include "menus/OfflineMatchPanel.h"

#include "actors/ComputerFighters.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/MenuRig.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

using test::MenuRig;

const std::string kBoard = "OfflinePanel/Board/";

/// The main menu with the offline entry's choice opened, as a player finds it.
class OfflineMatchPanelTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the rig has finished loading the menu
    // when the click is made.
    OfflineMatchPanelTest() { rig.Click(rig.InMainMenu("RightPanel/OfflineFightButton")); }

    // A row's value sits in a text named after the row, so "Map" reads the object "MapValue" on
    // the board.
    std::string Shows(const std::string& row) const {
        return rig.InMainMenu(kBoard + row + "Value").GetComponent<Text>()->text;
    }
    void Press(const std::string& button, int times = 1) {
        // Each press is a full click of two frames, and the button is looked up again every time.
        for (int press = 0; press < times; ++press) {
            rig.Click(rig.InMainMenu(kBoard + button));
        }
    }
    bool PanelShown() const { return rig.InMainMenu("OfflinePanel").ActiveInHierarchy(); }
    /// Starts the chosen match and waits for the player's character in it, on team A in team modes.
    void StartAndJoin() {
        // Both waits allow 600 frames, ten seconds at the rig's frame time. The team is joined
        // only once the match controller exists, and the character is awaited after that.
        Press("StartButton");
        for (int frame = 0; frame < 600 && GameController::instance() == nullptr; ++frame) {
            rig.Frames(1);
        }
        ASSERT_NE(GameController::instance(), nullptr) << "the map has a match controller";
        MultiplayerController::instance()->JoinToTeam(TeamID::TeamA);
        for (int frame = 0; frame < 600 && GameController::LocalPlayer() == nullptr; ++frame) {
            rig.Frames(1);
        }
        ASSERT_NE(GameController::LocalPlayer(), nullptr);
    }

    // Declared before the rig because members are built in order and destroyed in reverse: the
    // folder is there when the engine starts and outlives it.
    test::TempDir data;
    MenuRig rig{data.Path(), [] { Settings::SetInt("FirstLaunch", 0); }};
};

TEST_F(OfflineMatchPanelTest, TheOfflineEntryOffersATeamFightWithFiveFighters) {
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(Network::OfflineMode()) << "nothing starts before the player says so";
    EXPECT_EQ(Shows("Mode"), "Team fight");
    EXPECT_EQ(Shows("Map"), "Dust");
    EXPECT_EQ(Shows("Fighters"), "5");
    EXPECT_EQ(Shows("Difficulty"), "Normal");
}

TEST_F(OfflineMatchPanelTest, TheMatchStartsWithTheChosenFightersInTheChosenMap) {
    Press("MapNextMap");
    EXPECT_EQ(Shows("Map"), "City");
    // Three presses take the count from the initial 5 to 2, the number the match is checked for
    // below.
    Press("FightersFewerFighters", 3);
    Press("DifficultyPreviousDifficulty");
    EXPECT_EQ(Shows("Fighters"), "2");
    EXPECT_EQ(Shows("Difficulty"), "Easy");
    StartAndJoin();
    EXPECT_TRUE(Network::OfflineMode());
    EXPECT_EQ(rig.engine.ActiveScene().Name(), "City");
    EXPECT_EQ(MultiplayerController::gameType(), GameMode::TeamFight);
    const ComputerFighters* computer = Object::FindObjectOfType<ComputerFighters>();
    ASSERT_NE(computer, nullptr);
    for (int frame = 0; frame < 120 && computer->Fighters().size() < 2; ++frame) {
        rig.Frames(1);
    }
    // Another 60 frames after the second fighter has arrived, so that a surplus one would have
    // time to appear and break the count.
    rig.Frames(60);
    EXPECT_EQ(computer->Fighters().size(), 2u);
    EXPECT_EQ(ComputerFighters::Requested().difficulty, FighterDifficulty::Easy);
}

TEST_F(OfflineMatchPanelTest, TheSandboxStartsInTheTowelHouseWithoutFighters) {
    Press("ModePreviousMode");
    EXPECT_EQ(Shows("Mode"), "Sandbox");
    EXPECT_EQ(Shows("Map"), "Towel House");
    EXPECT_EQ(Shows("Fighters"), "None") << "a mode that is no fight starts empty";
    // Going to the fight and back shows that the count belongs to the kind of mode: None in the
    // sandbox, 5 in the team fight, and the match then starts with 0.
    Press("ModeNextMode");
    EXPECT_EQ(Shows("Fighters"), "5") << "a fight brings its fighters back";
    Press("ModePreviousMode");
    StartAndJoin();
    EXPECT_EQ(rig.engine.ActiveScene().Name(), "TovelHouse");
    EXPECT_EQ(MultiplayerController::gameType(), GameMode::Sandbox);
    EXPECT_EQ(ComputerFighters::Requested().count, 0);
}

TEST_F(OfflineMatchPanelTest, TheFighterCountStaysFromNoneToFifteen) {
    // Seven presses from 5 would give -2, so the count has to stop at None; the presses upward
    // likewise overshoot MaxCount by three.
    Press("FightersFewerFighters", 7);
    EXPECT_EQ(Shows("Fighters"), "None");
    Press("FightersMoreFighters", ComputerFighters::MaxCount + 3);
    EXPECT_EQ(Shows("Fighters"), std::to_string(ComputerFighters::MaxCount));
}

TEST_F(OfflineMatchPanelTest, BackClosesTheChoiceAndItIsOfferedAgain) {
    Press("DifficultyNextDifficulty");
    Press("BackButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Network::OfflineMode());
    rig.Click(rig.InMainMenu("RightPanel/OfflineFightButton"));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Shows("Difficulty"), "Hard");
}

TEST_F(OfflineMatchPanelTest, AQuickPlayAfterwardsAsksForNoFighters) {
    Press("BackButton");
    // A request is planted as if an offline match had been chosen before, so the check fails
    // unless quick play clears it.
    ComputerFighters::Requested() = {4, FighterDifficulty::Hard};
    rig.Click(rig.InMainMenu("LeftPanel/TeamFightButton"));
    EXPECT_FALSE(ComputerFighters::Requested().count) << "a room made online is not topped up";
}

} // namespace
} // namespace ruckus

/*
 * Follows the window shown after the local player's death, from the countdown through the continue
 * button to the respawn. The tests kill the player through ordinary damage, let match time pass
 * and then check which parts of the HUD are visible. Closing is tested by each route: the button,
 * the end of the match and a respawn from elsewhere. A second fixture repeats the death in a
 * battle royale, where continue stays locked.
 */
#include "hud/MyKillerWindow.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

using test::HudRig;

// The component sits on KillerWindow and its child Window is what opens and closes, so the
// component can be reached while the window is hidden.
const std::string kWindow = "KillerWindow/Window";
const std::string kCounter = kWindow + "/Counter";
const std::string kContinue = kWindow + "/ContinueButton";

/// The local player of an offline match and the killer window over it.
class MyKillerWindowTest : public ::testing::Test {
protected:
    // Team fight unless a derived fixture passes another mode.
    explicit MyKillerWindowTest(GameMode mode = GameMode::TeamFight) : rig(mode, true) {}

    MyKillerWindow& Window() const { return *rig.Find("KillerWindow").GetComponent<MyKillerWindow>(); }
    // Asks for the whole hierarchy, so a part of a closed window does not count as shown.
    bool Shown(const std::string& path) const { return rig.Find(path).ActiveInHierarchy(); }
    Button& Continue() const { return *rig.Find(kContinue).GetComponent<Button>(); }
    std::string Counter() const { return rig.Find(kCounter).GetComponent<Text>()->text; }
    /// A fall: a death with no killer.
    void Die() {
        // The attacker -1 stands for nobody, which is why the window then shows NoKiller instead
        // of a name.
        rig.Player().ApplyDamage(1000.0f, -1);
        rig.Frames(1);
    }

    HudRig rig;
};

TEST_F(MyKillerWindowTest, DeathHidesTheMatchInterfaceAndCountsDownToContinue) {
    EXPECT_FALSE(Shown(kWindow));
    Die();
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_FALSE(Shown("MainUI")) << "the controls go while the player is dead";
    EXPECT_TRUE(Shown(kWindow + "/TopBand/NoKiller")) << "a fall has no killer to name";
    EXPECT_FALSE(Shown(kWindow + "/TopBand/KillerName"));
    EXPECT_TRUE(Shown(kCounter));
    EXPECT_FALSE(Continue().IsInteractable());
    EXPECT_FALSE(Continue().Click()) << "continue cannot be pressed during the countdown";
    EXPECT_TRUE(Shown(kWindow));

    rig.match.RunSeconds(1.0);
    // The label shows the time left before this frame's time came off it.
    const float left = Window().TimeLeft();
    EXPECT_NEAR(left, 1.9f, 0.15f);
    // One decimal can be off by 0.05 through rounding; the tolerance leaves a little more than
    // that.
    EXPECT_NEAR(std::stof(Counter()), left + test::OfflineMatch::FrameTime, 0.06f);
    // In a text such as 1.9 the point is at index 1, two before the size of 3.
    EXPECT_EQ(Counter().find('.'), Counter().size() - 2) << "one decimal: " << Counter();

    // About 1.9 seconds were left, so 2.1 more run the countdown out, and it must stop at exactly
    // 0.
    rig.match.RunSeconds(2.1);
    EXPECT_FLOAT_EQ(Window().TimeLeft(), 0.0f);
    EXPECT_FALSE(Shown(kCounter));
    EXPECT_TRUE(Continue().IsInteractable());
}

TEST_F(MyKillerWindowTest, ContinueRespawnsThePlayerAndBringsTheInterfaceBack) {
    Die();
    rig.match.RunSeconds(MyKillerWindow::RespawnDelay + 0.2);
    // The end of the countdown alone brings nobody back; the player stays dead until continue is
    // pressed.
    ASSERT_FALSE(rig.Player().IsAlive());
    ASSERT_TRUE(Continue().Click());
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_TRUE(Shown("MainUI"));
    // The window closes at the click, but the respawn itself is given some time to happen.
    rig.match.RunSeconds(0.7);
    EXPECT_TRUE(rig.Player().IsAlive());
    EXPECT_FLOAT_EQ(rig.Player().HP(), static_cast<float>(rig.Player().playerInfo.max_hp));

    // A second death counts down afresh.
    Die();
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_FALSE(Continue().IsInteractable());
    EXPECT_TRUE(Shown(kCounter));
}

TEST_F(MyKillerWindowTest, ContinueOnAClosedWindowDoesNotRespawnAgain) {
    Die();
    rig.match.RunSeconds(MyKillerWindow::RespawnDelay + 0.2);
    // Calls the handler itself, not the button, so the button's own state cannot hide a second
    // respawn.
    Window().OnContinueClick();
    rig.match.RunSeconds(0.7);
    int respawns = 0;
    // Counting starts once the first respawn is over, so only one caused by the second call would
    // be seen.
    const Subscription counted = rig.Player().PlayerRespawned.Add([&](CharacterMotor&) { ++respawns; });
    Window().OnContinueClick();
    rig.Frames(2);
    EXPECT_EQ(respawns, 0);
}

TEST_F(MyKillerWindowTest, TheEndOfTheMatchClosesTheWindowAndRespawnsThePlayer) {
    Die();
    GameController& controller = rig.match.Controller();
    // Moves the start back so that 0.2 seconds of the level remain. With a 300 second level at
    // time 50, the start becomes -249.8 and the end 50.2, which the next half second passes.
    controller.gameStartTime = Network::Time() - GameController::gameConfigData().levelDuration + 0.2;
    rig.match.RunSeconds(0.5);
    ASSERT_EQ(rig.match.matchEnds.size(), 1u);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_TRUE(Shown("TeamFightFinalTable"));
    rig.match.RunSeconds(1.0);
    EXPECT_TRUE(rig.Player().IsAlive()) << "the next match starts alive";
}

TEST_F(MyKillerWindowTest, ARespawnByOtherMeansClosesTheWindow) {
    Die();
    rig.Player().Respawn();
    // No frame runs in between, so the window must close on the respawn itself, not on a later
    // update.
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_TRUE(Shown("MainUI"));
}

class BattleRoyaleKillerWindowTest : public MyKillerWindowTest {
protected:
    BattleRoyaleKillerWindowTest() : MyKillerWindowTest(GameMode::BattleRoyalePvP) {
        // Two others still alive: the local player's death does not end the battle.
        rig.match.AddCharacter("Left");
        rig.match.AddCharacter("Right");
        rig.Frames(2);
    }
};

TEST_F(BattleRoyaleKillerWindowTest, ThereIsNoComingBackInABattleRoyale) {
    Die();
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_FALSE(Shown(kCounter));
    // Far longer than the countdown of the other modes, so a button that is merely late would be
    // caught.
    rig.match.RunSeconds(10.0);
    EXPECT_FALSE(Continue().IsInteractable());
    EXPECT_FALSE(Continue().Click());
    EXPECT_FALSE(rig.Player().IsAlive());
}

} // namespace
} // namespace ruckus

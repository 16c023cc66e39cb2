/*
 * Plays a death and a match end with two clients on a real server and reads each player's screen.
 * Every lookup runs inside Client::Do, where singletons such as GameWindow and LocalStore are that
 * client's own. Ann's hit is dealt to her copy of Bob and has to travel to his client, so the
 * tests step until both sides agree before they check windows, cameras, scores and coins. The
 * match end is reached by moving each client's start time, not by playing it out.
 */
#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/KillerCamera.h"
#include "character/CharacterMotor.h"
#include "economy/LocalStore.h"
#include "hud/GameWindow.h"
#include "hud/MyKillerWindow.h"
#include "hud/TeamPlayerRowFinal.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "character/MatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MatchRig;

/// Two players at their screens in a team fight over a real server: Ann in team A, Bob in B.
class DeathAndMatchEndOnlineTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so both clients exist. EXPECT is used because
    // the fatal ASSERT macros return from the function, which a constructor does not allow.
    DeathAndMatchEndOnlineTest() {
        EXPECT_TRUE(rig.QuickPlay(ann, GameMode::TeamFight, TeamID::TeamA));
        EXPECT_TRUE(rig.QuickPlay(bob, GameMode::TeamFight, TeamID::TeamB));
        // The view ids are read and the copies used only after this, since a copy exists on the
        // other client only once that client has seen the character.
        EXPECT_TRUE(rig.UntilAllSeeAll());
        annView = ann.Ours()->ViewId();
        bobView = bob.Ours()->ViewId();
    }

    /// The object at path below the client's HUD.
    static GameObject& Screen(const MatchRig::Client& client, const std::string& path) {
        // Closed windows are found too, which lets Shown answer false for them rather than fail on
        // the path.
        GameObject* found = nullptr;
        client.Do([&] {
            Transform* at = GameWindow::instance()->GetTransform().Find(path);
            found = at != nullptr ? &at->GetGameObject() : nullptr;
        });
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static bool Shown(const MatchRig::Client& client, const std::string& path) {
        // Looks at the whole chain of parents, so an active part of a closed window counts as not
        // shown.
        return Screen(client, path).ActiveInHierarchy();
    }
    static std::string TextOf(const MatchRig::Client& client, const std::string& path) {
        return Screen(client, path).GetComponent<Text>()->text;
    }
    // The balance has to be read inside Do, because each client has a store of its own.
    static int Coins(const MatchRig::Client& client) {
        int coins = 0;
        client.Do([&] { coins = LocalStore::currencyBalance(); });
        return coins;
    }
    /// Press a button on the client's screen, as its player does.
    static bool Press(const MatchRig::Client& client, const std::string& path) {
        bool pressed = false;
        // Screen enters Do again for the same client, so Do has to allow nested calls. Click
        // returns false when the button does not take the press, as during the countdown.
        client.Do([&] { pressed = Screen(client, path).GetComponent<Button>()->Click(); });
        return pressed;
    }
    /// The client's rows of the team-fight table under the team's content.
    static std::vector<TeamPlayerRowFinal*> Rows(const MatchRig::Client& client, const std::string& team) {
        std::vector<TeamPlayerRowFinal*> rows;
        const Transform& content =
            Screen(client, "TeamFightFinalTable/" + team + "/Scroll/Content").GetTransform();
        for (int i = 0; i < content.ChildCount(); ++i) {
            // Only the row's own flag counts: hidden children are skipped, while rows are found
            // even if the table around them is closed.
            if (content.GetChild(i)->GetGameObject().ActiveSelf()) {
                rows.push_back(content.GetChild(i)->GetGameObject().GetComponent<TeamPlayerRowFinal>());
            }
        }
        return rows;
    }
    /// Brings every client's match clock to just before the end of the match.
    void CloseToTheEnd() {
        for (const auto& client : rig.Clients()) {
            client->Do([&] {
                GameController& controller = *GameController::instance();
                // The elapsed time becomes levelDuration minus 0.3, so 0.3 s are left. It is set
                // on every client, because each has its own controller and start time.
                controller.gameStartTime =
                    client->Time() - GameController::gameConfigData().levelDuration + 0.3;
            });
        }
    }
    void AnnKillsBob() {
        // The damage goes to Ann's copy of Bob with her view id as the source. The wait is for
        // Bob's own character, so on return the death has reached his client.
        ann.Do([&] { ann.Copy(bobView)->ApplyDamage(1000.0f, annView); });
        ASSERT_TRUE(rig.StepUntil([&] { return !bob.Ours()->IsAlive(); }));
    }

    // Has to stay ahead of the two references, which are filled by calls on it.
    MatchRig rig{MatchRig::Screens::Played};
    MatchRig::Client& ann = rig.AddClient("Ann");
    MatchRig::Client& bob = rig.AddClient("Bob");
    int annView = 0;
    int bobView = 0;
};

const std::string kKiller = "KillerWindow/Window";

TEST_F(DeathAndMatchEndOnlineTest, TheVictimSeesItsKillerAndContinuesIntoARespawn) {
    AnnKillsBob();
    // Checked without another step: the window is already open in the step in which Bob's
    // character dies.
    EXPECT_TRUE(Shown(bob, kKiller));
    EXPECT_FALSE(Shown(ann, kKiller));
    EXPECT_EQ(TextOf(bob, kKiller + "/TopBand/KillerName"), "Ann");
    EXPECT_FALSE(Shown(bob, "MainUI"));
    bob.Do([&] {
        const CarOrPlayerSwitcher& switcher = *CarOrPlayerSwitcher::instance();
        const auto* killer = dynamic_cast<const KillerCamera*>(switcher.killerCamera.Get());
        ASSERT_NE(killer, nullptr);
        EXPECT_TRUE(switcher.IsActiveCamera(*killer));
        // The target must be Bob's own copy of Ann, not the character that lives on her client.
        EXPECT_EQ(killer->target.Get(), &bob.Copy(annView)->GetTransform()) << "the camera follows Ann";
    });
    EXPECT_FALSE(Press(bob, kKiller + "/ContinueButton")) << "the countdown runs first";

    // Ann's client credits her kill and cheers it.
    EXPECT_TRUE(rig.StepUntil([&] { return Shown(ann, "KillEvents/Kill"); }));
    // One kill brings the team 10 points, and they have to arrive at Bob's controller too.
    ASSERT_TRUE(rig.StepUntil([&] { return bob.Controller()->teamScores.TeamAScore == 10; }));

    // The countdown gets up to 400 steps; until it has gone, the button refuses the press.
    ASSERT_TRUE(rig.StepUntil([&] { return !Shown(bob, kKiller + "/Counter"); }, 400));
    ASSERT_TRUE(Press(bob, kKiller + "/ContinueButton"));
    EXPECT_FALSE(Shown(bob, kKiller));
    EXPECT_TRUE(Shown(bob, "MainUI"));
    // Waits for both Bob's own character and Ann's copy of him, so the respawn is known on both
    // sides.
    ASSERT_TRUE(rig.StepUntil([&] { return bob.Ours()->IsAlive() && ann.Copy(bobView)->IsAlive(); }));
    bob.Do([&] {
        const CarOrPlayerSwitcher& switcher = *CarOrPlayerSwitcher::instance();
        EXPECT_TRUE(switcher.IsActiveCamera(*switcher.fpsCam)) << "back in first person";
    });
}

TEST_F(DeathAndMatchEndOnlineTest, TheMatchEndsWithTheTeamTableOnBothClientsAndPaysEach) {
    AnnKillsBob();
    // Each table is filled from what its own client knows. Ending the match before the score,
    // Ann's kill and Bob's death have crossed over could leave old numbers in the rows.
    ASSERT_TRUE(rig.StepUntil([&] {
        return ann.Controller()->teamScores.TeamAScore == 10 &&
               bob.Controller()->teamScores.TeamAScore == 10 && bob.Copy(annView)->fragsCount == 1 &&
               ann.Copy(bobView)->playerInfo.deathCount == 1;
    }));
    // Taken before the end, so that the reward shows as a difference. The pool is 5 coins per
    // player, here 10, shared out by kills: Ann has 1 of 1 and gets all of it.
    const int annCoins = Coins(ann);
    const int bobCoins = Coins(bob);
    CloseToTheEnd();
    ASSERT_TRUE(rig.StepUntil(
        [&] { return Shown(ann, "TeamFightFinalTable") && Shown(bob, "TeamFightFinalTable"); }));
    EXPECT_FALSE(Shown(bob, kKiller)) << "the end of the match closes the killer window";
    EXPECT_TRUE(Shown(ann, "TeamFightFinalTable/Win"));
    EXPECT_TRUE(Shown(bob, "TeamFightFinalTable/Defeat"));
    // Both clients must show the same rows, although each builds them from a different set of
    // characters.
    for (const MatchRig::Client* client : {&ann, &bob}) {
        EXPECT_EQ(TextOf(*client, "TeamFightFinalTable/TeamAScore"), "10") << client->name;
        const std::vector<TeamPlayerRowFinal*> teamA = Rows(*client, "TeamA");
        const std::vector<TeamPlayerRowFinal*> teamB = Rows(*client, "TeamB");
        ASSERT_EQ(teamA.size(), 1u) << client->name;
        ASSERT_EQ(teamB.size(), 1u) << client->name;
        EXPECT_EQ(teamA[0]->playerName->text, "Ann");
        EXPECT_EQ(teamA[0]->kills->text, "1");
        EXPECT_EQ(teamB[0]->playerName->text, "Bob");
        EXPECT_EQ(teamB[0]->deaths->text, "1");
    }
    // Two players, every kill Ann's: 10 and 1 for the win; Bob's share of none is raised to 1.
    EXPECT_EQ(Coins(ann), annCoins + 11);
    EXPECT_EQ(Coins(bob), bobCoins + 1);
    EXPECT_EQ(TextOf(ann, "TeamFightFinalTable/Reward/Coins"), "+11");

    // The press is refused or swallowed as long as the lock panel lies over the table, so it has
    // to go first.
    ASSERT_TRUE(rig.StepUntil([&] { return !Shown(bob, "TeamFightFinalTable/Lock"); }));
    ASSERT_TRUE(Press(bob, "TeamFightFinalTable/PlayAgainButton"));
    EXPECT_FALSE(Shown(bob, "TeamFightFinalTable"));
    EXPECT_TRUE(Shown(bob, "MainUI"));
    EXPECT_FALSE(bob.Ours()->isPaused);
    // Bob was still dead when the match ended, so playing on also has to bring him back to life.
    EXPECT_TRUE(bob.Ours()->IsAlive());
}

} // namespace
} // namespace ruckus

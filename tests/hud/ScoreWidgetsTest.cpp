/*
 * Drives the score displays of the HUD in a local match and reads back what they show: the panel
 * of each game mode, the live ranking, the list of players and the kill banners. A HudRig builds
 * the interface for a mode, and the tests change scores, health or characters through the match
 * and then look up objects by path. Some displays are read straight after the change and others
 * after a frame, so the calls to Frames are part of what is tested. ListName is checked by itself,
 * without a rig.
 */
#include "hud/DeathMatchPanel.h"
#include "hud/FragsWidget.h"
#include "hud/KillEventsWidget.h"
#include "hud/PlayerDeathmatchListItem.h"
#include "hud/PlayersListWidget.h"
#include "hud/PlayersRowItem.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

const std::string kFrags = "MainUI/TopBar/FragsWidget/";

std::string TextAt(const HudRig& rig, const std::string& path) {
    return rig.Find(path).GetComponent<Text>()->text;
}

TEST(FragsWidgetTest, EachModeShowsItsPanel) {
    struct Case {
        GameMode mode;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    for (const Case& c : std::vector<Case>{
             {GameMode::PvPsandbox, {"DeathMatchPanel"}, {"TeamFightPanel", "ZombieSurvPanel"}},
             {GameMode::TeamFight, {"TeamFightPanel"}, {"DeathMatchPanel", "ZombieSurvPanel"}},
             {GameMode::BattleRoyalePvP, {"BattleRoyalePvPPanel"}, {"TeamFightPanel", "DeathMatchPanel"}},
             {GameMode::Sandbox, {}, {"TeamFightPanel", "DeathMatchPanel", "BattleRoyalePvPPanel"}}}) {
        // The rig lives for one pass of the loop, so a mode starts with an interface of its own
        // and no panel is left over from the one before.
        HudRig rig(c.mode, true);
        for (const std::string& panel : c.shown) {
            EXPECT_TRUE(rig.Find(kFrags + panel).ActiveSelf()) << panel;
        }
        for (const std::string& panel : c.hidden) {
            EXPECT_FALSE(rig.Find(kFrags + panel).ActiveSelf()) << panel;
        }
    }
}

TEST(FragsWidgetTest, ATeamFightShowsBothScoresAndMarksTheLocalTeam) {
    HudRig rig(GameMode::TeamFight, true);
    // The rig's local player is in team A here, so that side carries the marker.
    EXPECT_TRUE(rig.Find(kFrags + "TeamFightPanel/MarkerA").ActiveSelf());
    EXPECT_FALSE(rig.Find(kFrags + "TeamFightPanel/MarkerB").ActiveSelf());
    rig.match.Controller().SyncTeamScoreR(30, 20);
    // The new scores are read from the texts one frame after they are set.
    rig.Frames(1);
    EXPECT_EQ(TextAt(rig, kFrags + "TeamFightPanel/TeamA/Score"), "30");
    EXPECT_EQ(TextAt(rig, kFrags + "TeamFightPanel/TeamB/Score"), "20");
}

TEST(FragsWidgetTest, FreeForAllCountsTheLocalPlayersKills) {
    HudRig rig(GameMode::PvPsandbox, true);
    EXPECT_EQ(TextAt(rig, kFrags + "DeathMatchPanel/OwnFrags/Count"), "0");
    // A kill as the match controller credits it: the score first, then the kill.
    rig.Player().AddScore(GameController::KillScoreReward);
    rig.Player().HandleMakeKill();
    rig.Frames(1);
    EXPECT_EQ(TextAt(rig, kFrags + "DeathMatchPanel/OwnFrags/Count"), "1");
}

TEST(FragsWidgetTest, ABattleRoyaleCountsEveryLivingPlayerOnce) {
    HudRig rig(GameMode::BattleRoyalePvP, true);
    CharacterMotor& left = rig.match.AddCharacter("Left");
    rig.match.AddCharacter("Right");
    rig.Frames(2);
    // The local player, Left and Right make three living players. Left's health drops to zero and
    // the count must read 2 at once, with no frame in between.
    left.UpdateHP(0.0f);
    EXPECT_EQ(TextAt(rig, kFrags + "BattleRoyalePvPPanel/Alive/Count"), "2");
}

/// The names of the lines of the live ranking, in order, and whether each is highlighted.
std::vector<std::string> RankingNames(const HudRig& rig) {
    std::vector<std::string> names;
    const Transform& list = rig.Find(kFrags + "DeathMatchPanel/Ranking").GetTransform();
    // Child order is the order on screen. Inactive children are passed over, so a line that exists
    // but is switched off does not count as ranked.
    for (int i = 0; i < list.ChildCount(); ++i) {
        const GameObject& line = list.GetChild(i)->GetGameObject();
        if (line.ActiveSelf()) {
            names.push_back(line.GetComponent<PlayerDeathmatchListItem>()->playerName->text);
        }
    }
    return names;
}

TEST(DeathMatchPanelTest, TheRankingFollowsJoinsScoresAndLeaves) {
    HudRig rig(GameMode::PvPsandbox, true);
    CharacterMotor& ann = rig.match.AddCharacter("Ann");
    CharacterMotor& bob = rig.match.AddCharacter("Bob");
    rig.Frames(2);
    const std::string me = rig.Player().playerInfo.name;
    // With all scores equal the order is that of joining: the local player was there first, then
    // Ann, then Bob.
    EXPECT_EQ(RankingNames(rig), (std::vector<std::string>{me, "Ann", "Bob"}));

    bob.AddScore(10);
    ann.AddScore(3);
    // Bob has 10, Ann 3 and the local player 0. No frame runs after AddScore, so the ranking has
    // to reorder itself within the call.
    EXPECT_EQ(RankingNames(rig), (std::vector<std::string>{"Bob", "Ann", me}));
    const Transform& list = rig.Find(kFrags + "DeathMatchPanel/Ranking").GetTransform();
    const auto& top = *list.GetChild(0)->GetGameObject().GetComponent<PlayerDeathmatchListItem>();
    EXPECT_EQ(top.score->text, "10");

    Object::Destroy(bob.GetGameObject());
    // The line of a destroyed character is expected to be gone after one frame, not directly after
    // Destroy.
    rig.Frames(1);
    EXPECT_EQ(RankingNames(rig), (std::vector<std::string>{"Ann", me}));
    const auto& mine = *list.GetChild(1)->GetGameObject().GetComponent<PlayerDeathmatchListItem>();
    // The highlight colours the image on the object that holds the name, not the text itself.
    const Image& back = *mine.playerName->GetTransform().Parent()->GetGameObject().GetComponent<Image>();
    EXPECT_EQ(back.color, mine.highlightColor) << "the local player's line stands out";
}

TEST(PlayersListWidgetTest, ANameCarryingAnOldPlayerIdIsListedWithoutIt) {
    struct Case {
        std::string name;
        std::string uid;
        std::string listed;
        std::string shortId;
        std::string fullUid;
    };
    // A leading id in brackets is cut from the name and stands in for a uid of "0", while a real
    // uid such as "zz" wins over it. Empty or unclosed brackets leave the name whole. The short id
    // is the first six characters, not bytes: the Cyrillic uid of nine letters keeps six, which
    // take twelve bytes in UTF-8.
    for (const Case& c : std::vector<Case>{{"[12345678] Bob", "0", "Bob", "123456", "12345678"},
                                           {"Bob", "abcdefgh", "Bob", "abcdef", "abcdefgh"},
                                           {"  [x9]Ann", "", "Ann", "x9", ""},
                                           {"[12345678] Bob", "zz", "Bob", "zz", "zz"},
                                           {"[] Bob", "0", "[] Bob", "0", "0"},
                                           {"[ab Bob", "", "[ab Bob", "", ""},
                                           {"Петя", "ёжикпетяи", "Петя", "ёжикпе", "ёжикпетяи"}}) {
        const PlayersListWidget::ListedName listed = PlayersListWidget::ListName(c.name, c.uid);
        EXPECT_EQ(listed.name, c.listed) << c.name;
        EXPECT_EQ(listed.shortId, c.shortId) << c.name;
        EXPECT_EQ(listed.uid, c.fullUid) << c.name;
    }
}

TEST(PlayersListWidgetTest, TheListShowsEveryPlayerMostKillsFirst) {
    HudRig rig(GameMode::PvPsandbox, true);
    rig.Player().fragsCount = 2;
    // Set before the click that opens the list, since the rows are read right after it. The row
    // shows the first six characters, "012345".
    rig.Player().playerInfo.uid = "0123456789";
    rig.Find(kFrags + "PlayersButton").GetComponent<Button>()->Click();
    EXPECT_TRUE(rig.Find("PlayersList").ActiveSelf());
    EXPECT_TRUE(rig.Find("PlayersList/All").ActiveSelf());
    EXPECT_FALSE(rig.Find("PlayersList/TeamA").ActiveSelf()) << "teams only in a team fight";
    const auto& widget = *rig.Find("PlayersList").GetComponent<PlayersListWidget>();
    ASSERT_EQ(widget.rows.size(), 1u);
    EXPECT_EQ(widget.rows[0]->playerName->text, rig.Player().playerInfo.name);
    EXPECT_EQ(widget.rows[0]->playerId->text, "012345");
    rig.Find("PlayersList/CloseButton").GetComponent<Button>()->Click();
    EXPECT_FALSE(rig.Find("PlayersList").ActiveSelf());
}

/// The kill banners of an offline match, with a second character of the local client's to kill
/// and be killed by.
class KillEventsWidgetTest : public ::testing::Test {
protected:
    KillEventsWidgetTest() {
        // Spawned through Network so that it has a view id, by which Kill names the killer.
        GameObject* spawned =
            Network::Instantiate("Rooster", {5.0f, 0.0f, 5.0f}, Quaternion::Identity, 0, {});
        other = spawned->GetComponent<CharacterMotor>();
        rig.Frames(3);
    }

    bool Shown(const std::string& banner) const { return rig.Find("KillEvents/" + banner).ActiveSelf(); }
    std::string Playing() const {
        // Gives the last clip in the list, or an empty string when nothing plays, so that back()
        // is not called on an empty list.
        const auto clips = rig.Find("KillEvents").GetComponent<AudioSource>()->PlayingClips();
        return clips.empty() ? std::string() : clips.back()->Name();
    }
    void Kill(CharacterMotor& victim, const CharacterMotor& killer) {
        // The damage is far more than a character's health, so one hit kills. The killer is passed
        // by view id, and the frame afterwards lets the banner appear.
        victim.ApplyDamage(1000.0f, killer.ViewId());
        rig.Frames(1);
    }
    void Respawn(CharacterMotor& character) {
        character.Respawn();
        rig.match.RunSeconds(0.7);
    }

    HudRig rig{GameMode::PvPsandbox, true};
    CharacterMotor* other = nullptr;
};

TEST_F(KillEventsWidgetTest, AKillShowsItsBannerWithItsSoundForAMoment) {
    Kill(*other, rig.Player());
    EXPECT_TRUE(Shown("Kill"));
    EXPECT_FALSE(Shown("Revenge"));
    EXPECT_EQ(Playing(), "KillBell");
    // Runs just past the banner's time, so the check does not fall on the very moment it ends.
    rig.match.RunSeconds(KillEventsWidget::BannerSeconds + 0.1);
    EXPECT_FALSE(Shown("Kill"));
}

TEST_F(KillEventsWidgetTest, KillingTheLastKillerIsARevengeOnce) {
    // The other character must kill first to become the last killer. The kill in return is the
    // revenge and clears that state, so a second kill of the same victim gives the plain banner.
    Kill(rig.Player(), *other);
    Respawn(rig.Player());
    Kill(*other, rig.Player());
    EXPECT_TRUE(Shown("Revenge"));
    EXPECT_FALSE(Shown("Kill"));
    EXPECT_EQ(Playing(), "RevengeFanfare");
    Respawn(*other);
    Kill(*other, rig.Player());
    EXPECT_TRUE(Shown("Kill")) << "the score is settled";
    EXPECT_FALSE(Shown("Revenge"));
}

TEST_F(KillEventsWidgetTest, AnAssistShowsItsOwnBanner) {
    // The event is raised directly, so no fight with a helper has to be played; the banner and its
    // sound must follow without a frame.
    GameController::PlayerMakeKillAssist().Raise();
    EXPECT_TRUE(Shown("Assist"));
    EXPECT_EQ(Playing(), "AssistChime");
}

} // namespace
} // namespace ruckus

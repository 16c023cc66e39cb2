/*
 * Plays kills between three connected clients and compares what each of them credits and displays.
 * A hit is applied to the attacker's copy of the victim, travels to the other clients, and ends in
 * kill, assist and death events on the client concerned. The fixture counts those events per
 * client, while the tests also read the counters on the character copies and the team scores.
 * Since everything crosses the network, the tests wait for a condition before they go on and then
 * run extra steps so that late messages can arrive.
 */
#include "OnlineMatch.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::OnlineMatch;

/// What one client's match controller credited to its own player.
struct Credit {
    int kills = 0;
    int assists = 0;
    int ownDeaths = 0;

    bool operator==(const Credit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Credit& credit) {
    return out << "{kills " << credit.kills << ", assists " << credit.assists << ", own deaths "
               << credit.ownDeaths << "}";
}

/// Three real clients of a room server: the killer, a helper who only wounds (both in team A),
/// and the victim (team B).
class ThreePlayers : public ::testing::Test {
protected:
    explicit ThreePlayers(GameMode mode)
        : match(mode, {"killer", "helper", "victim"}, {TeamID::TeamA, TeamID::TeamA, TeamID::TeamB}) {
        for (size_t i = 0; i < match.players.size(); ++i) {
            // The events come from static accessors, so the subscriptions are made inside At() for
            // the client whose events they are to count. The index is captured by value because
            // the handlers outlive the loop.
            match.At(match.players[i], [&, i] {
                events.push_back(GameController::PlayerMakeKill().Add([this, i] { credits[i].kills += 1; }));
                events.push_back(
                    GameController::PlayerMakeKillAssist().Add([this, i] { credits[i].assists += 1; }));
                events.push_back(
                    GameController::OurPlayerKilled().Add([this, i] { credits[i].ownDeaths += 1; }));
            });
        }
    }

    /// `attacker`'s client detects a hit on its copy of the victim's character.
    void Hit(const OnlineMatch::Player& attacker, float damage) {
        match.At(attacker, [&] { attacker.CopyOf(victim).ApplyDamage(damage, attacker.LocalViewId()); });
    }
    // Looks the victim up by view id on all three clients, as each of them holds a copy of its
    // own, and is true once none of the copies is alive.
    bool VictimDeadEverywhere() const {
        const int viewId = victim.LocalViewId();
        return std::all_of(
            match.players.begin(), match.players.end(),
            [viewId](const OnlineMatch::Player& player) { return !player.CopyOf(viewId)->IsAlive(); });
    }

    // The order of the members matters. The three references point into match.players and need the
    // match to exist first, and the subscriptions come last so that they are destroyed before the
    // credits their handlers write to.
    OnlineMatch match;
    const OnlineMatch::Player& killer = match.players[0];
    const OnlineMatch::Player& helper = match.players[1];
    const OnlineMatch::Player& victim = match.players[2];
    std::vector<Credit> credits = std::vector<Credit>(3);
    std::vector<Subscription> events;
};

class KillCredit : public ThreePlayers, public ::testing::WithParamInterface<GameMode> {
protected:
    KillCredit() : ThreePlayers(GetParam()) {}
};

TEST_P(KillCredit, TheKillerAndTheHelperAreCreditedEachOnItsOwnClientOnly) {
    Hit(helper, 10.0f);
    // The deadly hit waits until the killer's copy lists the helper as a damager, so that the
    // assist does not depend on which message arrives first.
    ASSERT_TRUE(
        match.StepUntil([&] { return killer.CopyOf(victim).IsThisIdKillerAssist(helper.LocalViewId()); }));
    Hit(killer, 500.0f);
    ASSERT_TRUE(match.StepUntil([&] { return VictimDeadEverywhere(); }));
    // Leaves time for a credit that arrives twice or on the wrong client, which the exact
    // comparison below would then reveal.
    match.Steps(30);

    EXPECT_EQ(credits, (std::vector<Credit>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    // The four numbers are kills, assists, deaths and score: a kill brings 10 points, an assist 3
    // and a death none.
    const std::vector<std::pair<const OnlineMatch::Player*, std::vector<int>>> counters = {
        {&killer, {1, 0, 0, 10}}, {&helper, {0, 1, 0, 3}}, {&victim, {0, 0, 1, 0}}};
    for (const auto& [owner, expected] : counters) {
        // Checks nine copies, three characters seen by three clients, since the counters have to
        // agree everywhere and not just at their owner.
        for (const OnlineMatch::Player& seenAt : match.players) {
            const CharacterMotor& copy = seenAt.CopyOf(*owner);
            const CharacterMotor::PlayerInfo& info = copy.playerInfo;
            EXPECT_EQ((std::vector<int>{copy.fragsCount, info.killAssistsCount, info.deathCount, info.score}),
                      expected)
                << owner->client->Net().NickName() << " seen by " << seenAt.client->Net().NickName();
        }
    }
}

TEST_P(KillCredit, ADeathByTheWorldCreditsNoKillButStillTheAssists) {
    Hit(helper, 10.0f);
    // This time the victim's own client deals the final damage, so it is the victim's own
    // character that must know the helper first.
    ASSERT_TRUE(match.StepUntil([&] { return victim.Local().IsThisIdKillerAssist(helper.LocalViewId()); }));
    // The id -1 belongs to no player, so nobody can be credited with the kill.
    match.At(victim, [&] { victim.Local().ApplyDamage(500.0f, -1); });
    ASSERT_TRUE(match.StepUntil([&] { return VictimDeadEverywhere(); }));
    match.Steps(30);
    EXPECT_EQ(credits, (std::vector<Credit>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, KillCredit, ::testing::Values(GameMode::PvPsandbox, GameMode::TeamFight),
                         [](const auto& info) {
                             // A further mode needs its own name here: whatever is not TeamFight
                             // is called PvPsandbox, and gtest refuses duplicate names.
                             return info.param == GameMode::TeamFight ? "TeamFight" : "PvPsandbox";
                         });

class TeamFightOnline : public ThreePlayers {
protected:
    TeamFightOnline() : ThreePlayers(GameMode::TeamFight) {}
};

TEST_F(TeamFightOnline, TeamScoresAreOverwrittenByTheScoringClientsValues) {
    // A stale score on one client is replaced by what the scorer sends, not added to.
    match.At(victim, [&] { victim.controller->teamScores = {70, 40}; });
    Hit(killer, 500.0f);
    ASSERT_TRUE(match.StepUntil([&] { return VictimDeadEverywhere(); }));
    match.Steps(30);
    for (const OnlineMatch::Player& player : match.players) {
        // The killer's client counts 0 + 10 for team A and sends both scores. Adding them to the
        // stale 70 and 40 would have shown 80 and 40 at the victim.
        EXPECT_EQ(player.controller->GetTeamScore(TeamID::TeamA), 10) << player.client->Net().NickName();
        EXPECT_EQ(player.controller->GetTeamScore(TeamID::TeamB), 0);
    }
}

TEST_F(TeamFightOnline, ATeammatesHitDoesNothingAnywhere) {
    // Killer and helper are both in team A, so the health read here must still be the same after
    // the hit.
    const float full = killer.Local().HP();
    match.At(helper, [&] { helper.CopyOf(killer).ApplyDamage(30.0f, helper.LocalViewId()); });
    match.Steps(30);
    for (const OnlineMatch::Player& player : match.players) {
        const CharacterMotor& copy = player.CopyOf(killer);
        EXPECT_EQ(copy.HP(), full) << player.client->Net().NickName();
        EXPECT_TRUE(copy.myDamagers.empty()) << "not even the damage call went out";
    }
}

} // namespace
} // namespace ruckus

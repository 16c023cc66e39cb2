/*
 * Checks what reaches the other clients of a room: movement, aim, health, score, held gun, the end
 * of a match and the master's role. MatchRig steps the clients together; Do runs code as one of
 * them, Ours is that client's own character and Copy is its view of somebody else's. The tests
 * change the owner's side, step the rig and then read the copies. Clients must have joined before
 * Ours or ViewOf is used.
 */
#include "character/MatchRig.h"

#include "character/CharacterAnimation.h"
#include "platform/math/Mathf.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace ruckus {
namespace {

using test::MatchRig;

/// Three players of one room, each on a client of its own, each seeing the other two.
class CharacterReplication : public ::testing::Test {
protected:
    // Returns void because ASSERT needs it. It ends only when the clients see one another, so the
    // tests may look up copies right away.
    void Join(GameMode mode) {
        for (MatchRig::Client* client : {&first, &second, &third}) {
            ASSERT_TRUE(rig.QuickPlay(*client, mode)) << client->name;
        }
        ASSERT_TRUE(rig.UntilAllSeeAll());
    }

    static int ViewOf(const MatchRig::Client& client) { return client.Ours()->ViewId(); }

    static std::string HeldGun(const CharacterMotor& character) {
        // With no weapon in hand the name is empty, which keeps a comparison from dereferencing
        // null.
        const BaseWeaponScript* weapon = character.GetComponent<PlayerWeaponManager>()->CurrentWeapon.Get();
        return weapon != nullptr ? weapon->gunId() : std::string();
    }

    // Declared before the references, which are bound to clients that the rig creates and owns.
    MatchRig rig;
    MatchRig::Client& first = rig.AddClient("first");
    MatchRig::Client& second = rig.AddClient("second");
    MatchRig::Client& third = rig.AddClient("third");
};

/// Where the owner's character was, by network time, for checking where its clones show it.
class Track {
public:
    // Times must be added in ascending order, since At searches the points by bisection.
    void Add(double time, float x) { points.emplace_back(time, x); }

    /// The owner's x at that time (the track only grows along x).
    float At(double time) const {
        // The very low x sorts ahead of a real point with the same time, so asking for a recorded
        // time finds that point itself. At least one point must have been added, because both ends
        // of the track read an element.
        const auto after = std::lower_bound(points.begin(), points.end(), std::make_pair(time, -1e9f));
        if (after == points.begin()) {
            return points.front().second;
        }
        if (after == points.end()) {
            return points.back().second;
        }
        // This point lies before the asked time and the next one at or after it, so the divisor is
        // above zero. With (0.0, 0.0) and (0.1, 0.3), time 0.05 gives t = 0.5 and x = 0.15.
        const auto before = after - 1;
        const double t = (time - before->first) / (after->first - before->first);
        return before->second + static_cast<float>(t) * (after->second - before->second);
    }

private:
    std::vector<std::pair<double, float>> points;
};

TEST_F(CharacterReplication, ClonesFollowTheirOwnersWithinTheInterpolationDelay) {
    Join(GameMode::PvPsandbox);
    constexpr float speed = 3.0f;
    const double start = first.Time();
    Track track;
    int checks = 0;
    while (first.Time() - start < 2.0) {
        const double now = first.Time();
        const float x = speed * static_cast<float>(now - start);
        first.Do([&] { first.Ours()->GetTransform().SetPosition({x, 0.05f, 0.0f}); });
        first.Do([&] { first.Ours()->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f}); });
        // Recorded with the same clock value that produced x and before the step, so the track
        // already covers the moment when the clones are read.
        track.Add(now, x);
        rig.Step();
        // The first 0.6 s are left out, while the clones still receive their first samples and
        // catch up with the moving owner.
        if (now - start < 0.6) {
            continue;
        }
        for (const MatchRig::Client* viewer : {&second, &third}) {
            const CharacterMotor* clone = viewer->Copy(ViewOf(first));
            const double shown = viewer->Time() - CloneBuffer::InterpolationDelay;
            // A sample is stamped when it arrives, up to one send interval (0.1 s) after it was
            // written; the clone never runs ahead of the moment it shows.
            const float cloneX = clone->GetTransform().Position().x;
            EXPECT_LE(cloneX, track.At(shown) + 0.05f);
            // At 3 units per second the extra 0.15 s lets the clone trail by 0.45 units, plus 0.05
            // for rounding and frame steps.
            EXPECT_GE(cloneX, track.At(shown - 0.15) - 0.05f);
            EXPECT_NEAR(clone->GetTransform().EulerAngles().y, 90.0f, 0.5f);
            ++checks;
        }
    }
    // Guards against passing without having compared anything, should the loop end early or skip
    // its checks.
    EXPECT_GT(checks, 10);
}

TEST_F(CharacterReplication, ClonesPitchTheUpperBodyWhereTheOwnerAims) {
    Join(GameMode::PvPsandbox);
    const auto torsoPitch = [](const MatchRig::Client& client, int viewId) {
        float pitch = 0.0f;
        // Find has to run inside Do to reach this client's copy; the result leaves through the
        // captured variable.
        client.Do([&] {
            pitch = CharacterMotor::Find(viewId)
                        ->GetComponent<CharacterAnimation>()
                        ->topBody->LocalEulerAngles()
                        .x;
        });
        return pitch;
    };
    // Down a little, then up: the second passes through 0 and must take the short way.
    for (const float aim : {20.0f, 345.0f}) {
        first.Do([&] { first.Ours()->GetComponent<CharacterAnimation>()->SetSpineEulers(aim); });
        rig.StepSeconds(1.0);
        for (const MatchRig::Client* viewer : {&second, &third}) {
            // DeltaAngle measures across the wrap, so a pitch of 359.9 and an aim of 0 would
            // differ by 0.1 and not by 359.9.
            EXPECT_NEAR(Mathf::DeltaAngle(torsoPitch(*viewer, ViewOf(first)), aim), 0.0f, 0.5f)
                << viewer->name;
        }
    }
}

TEST_F(CharacterReplication, ALateJoinerGetsEveryPlayersHealthScoreFragsSeatAndGun) {
    for (MatchRig::Client* client : {&first, &second}) {
        ASSERT_TRUE(rig.QuickPlay(*client, GameMode::PvPsandbox));
        // The damage and score below need a living character, so joining alone is not enough.
        ASSERT_TRUE(rig.StepUntil([&] { return client->Ours()->IsAlive(); }));
    }
    // Health and score for each early player, chosen to differ so that mixed-up copies would be
    // noticed.
    const std::map<const MatchRig::Client*, std::pair<float, int>> state{{&first, {40.0f, 25}},
                                                                         {&second, {55.0f, 7}}};
    for (const auto& [client, values] : state) {
        client->Do([&, client = client, values = values] {
            CharacterMotor& character = *client->Ours();
            // Takes off whatever lies above the target, so the result is 40 or 55 without knowing
            // the full health, provided it was higher.
            character.ApplyDamage(character.HP() - values.first, -1);
            character.SetScore(values.second);
            // Integer division: a score of 25 gives 3 frags and a score of 7 gives 1.
            character.fragsCount = values.second / 10 + 1;
            character.GetComponent<PlayerWeaponManager>()->SelectWeapon(client == &first ? "AK47" : "Pistol");
        });
    }
    rig.StepSeconds(0.3);
    // Joins only after the changes have been made, so it never saw them happen and depends on what
    // the room hands a newcomer.
    ASSERT_TRUE(rig.QuickPlay(third, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    rig.StepSeconds(0.3);
    for (const auto& [client, values] : state) {
        SCOPED_TRACE(client->name);
        const CharacterMotor* copy = third.Copy(ViewOf(*client));
        EXPECT_FLOAT_EQ(copy->HP(), values.first);
        EXPECT_EQ(copy->playerInfo.score, values.second);
        EXPECT_EQ(copy->fragsCount, values.second / 10 + 1);
        EXPECT_EQ(HeldGun(*copy), client == &first ? "AK47" : "Pistol");
        EXPECT_FALSE(copy->isInCar);
        EXPECT_EQ(copy->mySittingCarViewId, -1);
    }
}

TEST_F(CharacterReplication, ATeamFightMatchEndsInTheSameFrameOnEveryClient) {
    for (MatchRig::Client* client : {&first, &second, &third}) {
        // Set before anyone joins and once for each client, so that matches are short and two of
        // them fit into the test.
        client->Do([] { GameController::gameConfigData().levelDuration = 1.0; });
    }
    std::map<std::string, std::vector<int>> endFrames;
    std::vector<Subscription> subscriptions;
    int round = 0;
    for (MatchRig::Client* client : {&first, &second, &third}) {
        client->Do([&] {
            // The client pointer is copied because the loop variable is gone by the time the match
            // ends, while round is captured by reference to read its current value.
            subscriptions.push_back(GameController::MatchFinidhed().Add(
                [&, client] { endFrames[client->name].push_back(round); }));
        });
    }
    const std::vector<TeamID> teams{TeamID::TeamA, TeamID::TeamB, TeamID::TeamA};
    for (size_t i = 0; i < 3; ++i) {
        MatchRig::Client& client = *rig.Clients()[i];
        ASSERT_TRUE(rig.QuickPlay(client, GameMode::TeamFight, teams[i]));
    }
    ASSERT_TRUE(rig.StepUntil(
        [&] {
            // Goes up each time StepUntil asks the condition, so it numbers the rounds that the
            // handlers write down.
            ++round;
            // A client gets its entry at its first match end, hence the check for three entries
            // before looking for two ends in each.
            return endFrames.size() == 3 &&
                   std::all_of(endFrames.begin(), endFrames.end(),
                               [](const auto& entry) { return entry.second.size() >= 2; });
        },
        100000));
    // Each client's clock is the server's, so all pass the end of a match in one round of frames
    // (give or take the one round in which the boundary falls between two of them).
    for (size_t match = 0; match < 2; ++match) {
        const int reference = endFrames["first"][match];
        EXPECT_LE(std::abs(endFrames["second"][match] - reference), 1);
        EXPECT_LE(std::abs(endFrames["third"][match] - reference), 1);
    }
}

TEST_F(CharacterReplication, TheMastersDutiesMoveToTheNextClientWhenItLeaves) {
    Join(GameMode::TeamFight);
    ASSERT_TRUE(first.Net().IsMasterClient());
    // Gives the third client scores that the second does not have. Whichever of them becomes
    // master, the two can only agree after the scores have been shared.
    third.Do([&] { third.Controller()->teamScores = {40, 30}; });
    first.Do([&] { first.Net().LeaveRoom(); });
    // Either remaining client may take over, so the test finds out which one did instead of
    // assuming an order.
    ASSERT_TRUE(rig.StepUntil([&] { return second.Net().IsMasterClient() || third.Net().IsMasterClient(); }));
    MatchRig::Client& master = second.Net().IsMasterClient() ? second : third;
    MatchRig::Client& other = &master == &second ? third : second;
    // A new master shares its team scores at once.
    ASSERT_TRUE(rig.StepUntil([&] {
        const TeamsScores& scores = other.Controller()->teamScores;
        return scores.TeamAScore == master.Controller()->teamScores.TeamAScore &&
               scores.TeamBScore == master.Controller()->teamScores.TeamBScore;
    }));
    // And the others' copies of the leaver are gone.
    ASSERT_TRUE(rig.StepUntil([&] { return master.Controller()->Players.size() == 2; }));
}

} // namespace
} // namespace ruckus

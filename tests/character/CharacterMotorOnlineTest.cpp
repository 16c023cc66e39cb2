/*
 * Plays damage, death and respawn between two clients and checks that both end with the same
 * state. An action runs inside match.At, which names the client that performs it, and StepUntil
 * then advances the match until the copies agree. Some tests call ApplyDamage or Respawn as the
 * game does, others send the RPC directly to show what a receiver accepts from a client that does
 * not own the character.
 */
#include "character/DamageLimit.h"
#include "match/OnlineMatch.h"

#include "platform/net/NetView.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::OnlineMatch;

/// Two real clients of a room server in a free-for-all match, each with its own character.
class CharacterOnline : public ::testing::Test {
protected:
    /// Every client's view of the victim's hit points, the owner's first.
    std::vector<float> HealthEverywhere(const OnlineMatch::Player& owner) const {
        // View ids are shared by the clients, so the owner's id finds the matching copy on the
        // other one too.
        const int viewId = owner.LocalViewId();
        std::vector<float> health;
        for (const OnlineMatch::Player* player : {&owner, &other(owner)}) {
            health.push_back(player->CopyOf(viewId)->HP());
        }
        return health;
    }
    const OnlineMatch::Player& other(const OnlineMatch::Player& player) const {
        // Compares addresses, so the argument must be the element of match.players itself and not
        // a copy of it.
        return &player == &shooter ? victim : shooter;
    }
    /// The shooter's client detects a hit on its copy of the victim's character.
    void Hit(float damage) {
        match.At(shooter, [&] { shooter.CopyOf(victim).ApplyDamage(damage, shooter.LocalViewId()); });
    }

    // Must stay above the two references, since members are initialised in order of declaration
    // and these point into match.players.
    OnlineMatch match{GameMode::PvPsandbox, {"shooter", "victim"}};
    const OnlineMatch::Player& shooter = match.players[0];
    const OnlineMatch::Player& victim = match.players[1];
};

TEST_F(CharacterOnline, AHitLowersTheVictimsHealthOnBothClientsToTheSameValue) {
    const float full = victim.Local().HP();
    Hit(25.0f);
    // The vector has one entry for each client, so the condition holds only once both show the
    // same lowered value.
    ASSERT_TRUE(
        match.StepUntil([&] { return HealthEverywhere(victim) == std::vector<float>(2, full - 25.0f); }));
    for (const OnlineMatch::Player* player : {&shooter, &victim}) {
        const CharacterMotor& copy = *player->CopyOf(victim.LocalViewId());
        EXPECT_EQ(copy.lastDamagedMeViewId, shooter.LocalViewId()) << player->client->Net().NickName();
        EXPECT_TRUE(copy.IsThisIdKillerAssist(shooter.LocalViewId()));
    }
    EXPECT_EQ(shooter.Local().HP(), shooter.CopyOf(shooter).HP()) << "nobody else was hurt";
}

TEST_F(CharacterOnline, TwoKillingHitsFromTwoClientsKillOnceOnEveryClient) {
    // Indexed like match.players: 0 counts deaths seen by the shooter's client, 1 those seen by
    // the victim's.
    std::vector<int> deaths(2, 0);
    std::vector<Subscription> crashes;
    const int victimId = victim.LocalViewId();
    for (size_t i = 0; i < 2; ++i) {
        match.At(match.players[i], [&, i] {
            // The handler takes i by value because it runs long after this loop has ended.
            crashes.push_back(match.players[i].CopyOf(victimId)->PlayerCrashed.Add(
                [&deaths, i](CharacterMotor&) { deaths[i] += 1; }));
        });
    }
    Hit(500.0f);
    // No Steps call lies between the two hits, so the second is made before the test lets the
    // first one travel.
    match.At(victim, [&] { victim.Local().ApplyDamage(500.0f, shooter.LocalViewId()); });
    ASSERT_TRUE(match.StepUntil([&] { return deaths == std::vector<int>{1, 1}; }));
    // The wait above ends at the first death on both sides; these extra steps give a wrongly
    // counted second one time to appear.
    match.Steps(30);
    EXPECT_EQ(deaths, (std::vector<int>{1, 1}));
    EXPECT_EQ(HealthEverywhere(victim), std::vector<float>(2, 0.0f));
    EXPECT_EQ(victim.Local().playerInfo.deathCount, 1);
    EXPECT_EQ(shooter.CopyOf(victim).playerInfo.deathCount, 1) << "the owner's counters reach the others";
}

TEST_F(CharacterOnline, ARespawnBringsEveryClientBackToFullHealth) {
    const float full = victim.Local().HP();
    Hit(500.0f);
    ASSERT_TRUE(match.StepUntil([&] { return HealthEverywhere(victim) == std::vector<float>(2, 0.0f); }));
    // Death switches the capsule off, which makes the Enabled check after the respawn meaningful.
    EXPECT_FALSE(victim.Local().characterController->Enabled());
    match.At(victim, [&] { victim.Local().Respawn(); });
    ASSERT_TRUE(match.StepUntil([&] { return HealthEverywhere(victim) == std::vector<float>(2, full); }));
    for (const OnlineMatch::Player* player : {&shooter, &victim}) {
        const CharacterMotor& copy = *player->CopyOf(victim.LocalViewId());
        EXPECT_TRUE(copy.myDamagers.empty()) << player->client->Net().NickName();
        EXPECT_EQ(copy.lastDamagedMeViewId, 0);
        EXPECT_TRUE(copy.characterController->Enabled());
    }
}

TEST_F(CharacterOnline, DamageInAnotherPlayersNameCountsAsNoPlayers) {
    // The victim's client claims the shooter hit the shooter's own character.
    const int shooterId = shooter.LocalViewId();
    match.At(victim, [&] {
        // Sends the RPC from a copy the victim's client does not own, naming the shooter as the
        // one who dealt the damage. The damage still lands, but it is booked under id 0.
        const NetView* view = victim.CopyOf(shooterId)->GetComponent<NetView>();
        view->Rpc("DamageRPC", RpcTarget::All, 500.0f, shooterId);
    });
    ASSERT_TRUE(match.StepUntil([&] { return HealthEverywhere(shooter) == std::vector<float>(2, 0.0f); }));
    for (const OnlineMatch::Player* player : {&shooter, &victim}) {
        const CharacterMotor& copy = *player->CopyOf(shooterId);
        EXPECT_EQ(copy.lastKillerId, 0) << player->client->Net().NickName();
        EXPECT_EQ(copy.myDamagers, std::vector<int>{0});
    }
}

TEST_F(CharacterOnline, OnlyTheOwnerMaySetTheHitPoints) {
    const float full = victim.Local().HP();
    match.At(shooter,
             [&] { shooter.CopyOf(victim).GetComponent<NetView>()->Rpc("UpdateHP", RpcTarget::All, 0.0f); });
    // Nothing is expected to change, so there is no condition to wait for; a fixed number of steps
    // gives the call time to arrive.
    match.Steps(30);
    EXPECT_EQ(victim.Local().HP(), full);
    EXPECT_TRUE(victim.Local().IsAlive());
}

TEST_F(CharacterOnline, OneDamageCallFromAnotherPlayerDealsNoMoreThanTheStrongestHit) {
    match.At(victim, [&] {
        // Health is raised well beyond the normal amount so that the limit shows: 1000 damage
        // takes off only MaxDamageOfOneHit and leaves the victim alive for the second half.
        victim.Local().playerInfo.max_hp = 1000;
        victim.Local().playerInfo.hitPoints = 1000.0f;
    });
    match.At(shooter, [&] {
        shooter.CopyOf(victim).GetComponent<NetView>()->Rpc("DamageRPC", RpcTarget::All, 1000.0f,
                                                            shooter.LocalViewId());
    });
    ASSERT_TRUE(match.StepUntil([&] { return victim.Local().HP() < 1000.0f; }));
    EXPECT_EQ(victim.Local().HP(), 1000.0f - MaxDamageOfOneHit);
    // The owner's own damage, a long fall say, is not one hit.
    match.At(victim,
             [&] { victim.Local().GetComponent<NetView>()->Rpc("DamageRPC", RpcTarget::All, 500.0f, -1); });
    EXPECT_TRUE(match.StepUntil([&] { return victim.Local().HP() == 1000.0f - MaxDamageOfOneHit - 500.0f; }));
}

} // namespace
} // namespace ruckus

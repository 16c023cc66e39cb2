/*
 * Runs explosions and bonus spawning on two networked clients and checks what each of them ends up
 * seeing. A grenade is dropped separately on both clients, with only the thrower's copy marked as
 * the original, and the victim's hit points are then compared across the clients. The spawner test
 * puts the same view id on both clients and reads the senders noted by a listener to learn who
 * acted. Results travel over the network, so the tests step the match until a condition holds.
 */
#include "match/OnlineMatch.h"

#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/AmmoGenerator.h"
#include "weapons/ArmGrenade.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::OnlineMatch;

// Both clients give their spawner this same id, which makes the two objects one view on the
// network.
constexpr int kGeneratorViewId = 60;

/// Sits beside the bonus spawner and hears the same bonus calls.
class BonusListener : public ComponentBase<BonusListener> {
public:
    std::vector<int32_t> senders;
    void CreateBonus(int32_t, int32_t, const RpcInfo& info) { senders.push_back(info.sender); }
};

// The flag itself is not read; initialising it at namespace scope registers the call before the
// tests run.
const bool registered =
    RpcRegistry::Add("CreateBonus", &BonusListener::CreateBonus, RpcTarget::All, RpcSenders::AnyMember);

/// Two real clients of a room server in a free-for-all match.
class ExplosionOnline : public ::testing::Test {
protected:
    /// A frag grenade of 60 damage, thrown by the thrower's character as this client sees it,
    /// lying still 2.5 units beside this client's copy of the target; it goes off 2 s later.
    void DropGrenade(const OnlineMatch::Player& at, const OnlineMatch::Player& thrower,
                     const OnlineMatch::Player& target) {
        match.At(at, [&] {
            GameObject& object = GameObject::Create("Grenade");
            const Vector3 beside =
                at.CopyOf(target.LocalViewId())->GetTransform().Position() + Vector3{2.5f, 0.3f, 0.0f};
            object.GetTransform().SetPosition(beside);
            object.AddComponent<SphereCollider>().SetRadius(0.1f);
            object.AddComponent<Rigidbody>();
            auto& grenade = object.AddComponent<ArmGrenade>();
            grenade.damage = 60.0f;
            const CharacterMotor& character = *at.CopyOf(thrower.LocalViewId());
            // The address comparison marks the copy as original on the thrower's client alone. It
            // works because the tests pass references to the elements of match.players; a copied
            // Player would make it false everywhere.
            grenade.SetShooter(character.GetComponent<NetView>(), &at == &thrower);
            grenade.Throw(0.0f, 0.0f);
        });
    }

    /// Every client's view of a character's hit points.
    std::vector<float> HealthEverywhere(const OnlineMatch::Player& owner) const {
        std::vector<float> health;
        for (const OnlineMatch::Player& player : match.players) {
            health.push_back(player.CopyOf(owner.LocalViewId())->HP());
        }
        return health;
    }

    /// The bonus spawner of the map, on its scene view, with one bonus point.
    AmmoGenerator& AddGenerator(const OnlineMatch::Player& player) {
        AmmoGenerator* made = nullptr;
        match.At(player, [&] {
            GameObject& point = GameObject::Create("BonusPoint");
            GameObject& object = GameObject::Create("BonusSpawner");
            // The object stays inactive until its view id, spawn point and listener are in place,
            // so nothing wakes up half configured.
            object.SetActive(false);
            object.AddComponent<NetView>().viewId = kGeneratorViewId;
            made = &object.AddComponent<AmmoGenerator>();
            made->respawnPoints.emplace_back(point.GetTransform());
            object.AddComponent<BonusListener>();
            object.SetActive(true);
        });
        return *made;
    }

    // Has to stay above the two references, which bind to elements of its player list during
    // construction.
    OnlineMatch match{GameMode::PvPsandbox, {"thrower", "victim"}};
    const OnlineMatch::Player& thrower = match.players[0];
    const OnlineMatch::Player& victim = match.players[1];
};

TEST_F(ExplosionOnline, AGrenadeHurtsEveryoneInItsRadiusOnceAndOnlyOnTheThrowersClient) {
    const float full = victim.Local().HP();
    for (const OnlineMatch::Player& player : match.players) {
        DropGrenade(player, thrower, victim);
    }
    match.Steps(150);
    ASSERT_TRUE(
        match.StepUntil([&] { return HealthEverywhere(victim) == std::vector<float>(2, full - 60.0f); }));
    // A second blast counted by mistake would show up in these extra steps as full - 120 instead
    // of full - 60.
    match.Steps(60);
    EXPECT_EQ(HealthEverywhere(victim), std::vector<float>(2, full - 60.0f))
        << "the victim's own copy of the blast hurt nobody";
    EXPECT_EQ(victim.Local().lastDamagedMeViewId, thrower.LocalViewId());
}

// Thrower and target are the same character here, so the blast costs it 60 points while its frag
// count stays at 0.
TEST_F(ExplosionOnline, AThrowerInItsOwnBlastIsHurtAndCreditsNobody) {
    const float full = thrower.Local().HP();
    for (const OnlineMatch::Player& player : match.players) {
        DropGrenade(player, thrower, thrower);
    }
    ASSERT_TRUE(
        match.StepUntil([&] { return HealthEverywhere(thrower) == std::vector<float>(2, full - 60.0f); }));
    EXPECT_EQ(thrower.Local().fragsCount, 0);
}

TEST_F(ExplosionOnline, OnlyTheMasterClientSpawnsBonusesAndTheNextMasterTakesOver) {
    AmmoGenerator& first = AddGenerator(thrower);
    AmmoGenerator& second = AddGenerator(victim);
    match.Steps(5);
    EXPECT_TRUE(first.IsSpawning());
    EXPECT_FALSE(second.IsSpawning());
    const int masterActor = thrower.client->Net().LocalPlayer()->actorNumber;
    ASSERT_TRUE(match.StepUntil([&] { return !second.GetComponent<BonusListener>()->senders.empty(); }));
    // Exactly one entry on both clients shows that the master's call reached everyone, itself
    // included, and that the other spawner sent none.
    EXPECT_EQ(second.GetComponent<BonusListener>()->senders, std::vector<int32_t>{masterActor});
    EXPECT_EQ(first.GetComponent<BonusListener>()->senders, std::vector<int32_t>{masterActor});

    match.At(thrower, [&] { thrower.client->Net().LeaveRoom(); });
    ASSERT_TRUE(match.StepUntil([&] { return second.IsSpawning(); }));
    const int nextMaster = victim.client->Net().LocalPlayer()->actorNumber;
    // The first entry came from the old master, so a second one is awaited before the last sender
    // is compared.
    ASSERT_TRUE(match.StepUntil([&] { return second.GetComponent<BonusListener>()->senders.size() >= 2; }));
    EXPECT_EQ(second.GetComponent<BonusListener>()->senders.back(), nextMaster);
}

} // namespace
} // namespace ruckus

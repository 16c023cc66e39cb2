/*
 * Drives thrown grenades, a molotov bottle, a mine, an explosive prop and a barrel bomb through
 * their fuses and triggers, and checks who is hurt and what is left. Each test places boxes or
 * targets at known distances, lets scene time pass to just before and just after the expected
 * moment, then reads the recorded hits. The number of pooled copies still taken shows whether a
 * projectile went back and whether an effect was shown. Tests that involve placed objects also
 * depend on whether this client is the master of a room.
 */
#include "weapons/ArmGrenade.h"

#include "ProjectileScene.h"
#include "character/DamageReciver2.h"
#include "character/IDestroyable.h"
#include "platform/content/Resources.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/InventoryItem.h"
#include "weapons/BigBarrelBomb.h"
#include "weapons/ExplodableObject.h"
#include "weapons/GroundMine.h"
#include "weapons/MolotovBullet.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ruckus {
namespace {

/// What a damage receiver hands hits to.
class CountingTarget : public ComponentBase<CountingTarget>, public IDestroyable {
public:
    // Counts calls and ignores the amount, because the mine test asks how often a body is hit, not
    // how hard.
    int hits = 0;
    void ApplyDamage(float, int) override { ++hits; }
    void ApplyHeal(float) override {}
};

class GrenadesTest : public ProjectileScene {
protected:
    GrenadesTest() { Floor(); }

    /// A hand grenade of the kind dropped at pos with no shooter, thrown with no speed.
    ArmGrenade& Drop(uint8_t kind, Vector3 pos = {0.0f, 0.3f, 0.0f}) {
        GameObject* object = pools.SpawnGrenade(pos, Quaternion::Identity, kind);
        EXPECT_NE(object, nullptr);
        auto& grenade = *object->GetComponent<ArmGrenade>();
        // There is no shooter to credit, but the copy is marked as original, the flag that decides
        // whether a blast deals damage.
        grenade.SetShooter(nullptr, true);
        grenade.Throw(0.0f, 0.0f);
        return grenade;
    }

    /// A body that can walk into triggers, with a damage receiver in front of its target.
    CountingTarget& Victim(const std::string& name, Vector3 position) {
        GameObject& object = Box(name, position, {0.5f, 0.5f, 0.5f});
        // Kinematic, so the test can place the body by hand and gravity does not move it, while it
        // still sets off triggers.
        object.AddComponent<Rigidbody>().SetKinematic(true);
        object.AddComponent<DamageReciver2>();
        return object.AddComponent<CountingTarget>();
    }
};

// The checks bracket a fuse of 2 s: at 1.9 s all eight beeps have sounded and nobody is hurt, at
// 2.1 s the blast has landed. Targets 3 units away on either side take one hit each, and the one 8
// units away takes none.
TEST_F(GrenadesTest, AFragGrenadeBeepsEightTimesAndExplodesAtItsFuse) {
    CountingReceiver& left = Target("Left", {-3.0f, 0.5f, 0.0f});
    CountingReceiver& right = Target("Right", {3.0f, 0.5f, 0.0f});
    CountingReceiver& far = Target("Far", {8.0f, 0.5f, 0.0f});
    ArmGrenade& grenade = Drop(2);
    Seconds(1.0f);
    EXPECT_EQ(grenade.beepCount, 7);
    Seconds(0.9f);
    EXPECT_EQ(grenade.beepCount, 8);
    EXPECT_TRUE(left.hits.empty());
    Seconds(0.2f);
    ASSERT_EQ(left.hits.size(), 1u);
    EXPECT_EQ(right.hits.size(), 1u);
    EXPECT_FLOAT_EQ(left.hits[0].val, 60.0f);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(Taken("Projectiles/Grenade"), 0);
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 1);
}

TEST_F(GrenadesTest, TouchingACharacterSetsItOffAtOnce) {
    // The box is 1 deep and centred at z = 3, so its near face is at 2.5. Half a second is a
    // quarter of the usual fuse, so an explosion by then can come only from the contact.
    Box("Character", {0.0f, 1.0f, 3.0f}, {1.0f, 2.0f, 1.0f}).SetTag("Player");
    GameObject* object = pools.SpawnGrenade({0.0f, 1.0f, 0.0f}, Quaternion::Identity, 2);
    ASSERT_NE(object, nullptr);
    object->GetComponent<ArmGrenade>()->Throw(13.0f, 11.0f);
    Seconds(0.5f);
    EXPECT_EQ(Taken("Projectiles/Grenade"), 0);
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 1);
}

TEST_F(GrenadesTest, ASmokeGrenadeHurtsNobodyAndItsCloudStaysFourteenSeconds) {
    CountingReceiver& near = Target("Near", {2.0f, 0.5f, 0.0f});
    Drop(4);
    Seconds(2.1f);
    EXPECT_TRUE(near.hits.empty());
    EXPECT_EQ(Taken("Effects/SmokeGrenadeCloud"), 1);
    // The cloud appears at about 2 s. This brings the clock to 15.9 s, just short of its 14 s, and
    // the next 0.3 s passes 16 s.
    Seconds(13.8f);
    EXPECT_EQ(Taken("Effects/SmokeGrenadeCloud"), 1);
    Seconds(0.3f);
    EXPECT_EQ(Taken("Effects/SmokeGrenadeCloud"), 0);
}

TEST_F(GrenadesTest, EachKindHasItsOwnTemplate) {
    const std::pair<uint8_t, BulletType> kinds[] = {
        {2, BulletType::Grenade}, {4, BulletType::SmokeGrenade}, {5, BulletType::MolotovGrenade}};
    for (const auto& [kind, bulletType] : kinds) {
        GameObject* object = pools.SpawnGrenade(Vector3::Zero, Quaternion::Identity, kind);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<ArmGrenade>()->type, bulletType);
    }
}

TEST_F(GrenadesTest, AGrenadeKindThatDoesNotExistGivesNothingAndSaysSo) {
    for (const uint8_t kind : {0, 1, 3, 6, 7, 8, 255}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Cleared in each round, so the count of one below belongs to this kind alone.
        problems.clear();
        EXPECT_EQ(pools.SpawnGrenade(Vector3::Zero, Quaternion::Identity, kind), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("grenade kind"), std::string::npos) << problems[0];
    }
    // A refused kind must not leave a copy marked as taken in any of the three pools.
    for (const char* name :
         {"Projectiles/Grenade", "Projectiles/SmokeGrenade", "Projectiles/MolotovGrenade"}) {
        EXPECT_EQ(Taken(name), 0) << name;
    }
}

TEST_F(GrenadesTest, ExplodingOnContactDoesNotStickToThePooledGrenade) {
    ArmGrenade& launched =
        *pools.SpawnGrenade({0.0f, 1.0f, 0.0f}, Quaternion::Identity, 2)->GetComponent<ArmGrenade>();
    launched.explodeOnContact = true;
    launched.Throw(0.0f, 0.0f);
    Seconds(0.7f);
    ASSERT_EQ(Taken("Projectiles/Grenade"), 0) << "exploded when it reached the floor";

    ArmGrenade& thrown = Drop(2);
    // The test proves something only if the pool hands back the very same object, so that is
    // checked before the flag.
    EXPECT_EQ(&thrown, &launched);
    EXPECT_FALSE(thrown.explodeOnContact);
    Seconds(1.0f);
    EXPECT_EQ(Taken("Projectiles/Grenade"), 1) << "a hand grenade waits for its fuse";
}

TEST_F(GrenadesTest, AMolotovBottleBurstsOnItsFirstCollision) {
    // Facing the floor, so that its fixed throw sends it straight down.
    GameObject& bottle = Object::Instantiate(*Resources::Load("Projectiles/MolotovBottle"),
                                             {0.0f, 1.0f, 0.0f}, Quaternion::Euler({90.0f, 0.0f, 0.0f}));
    auto& molotov = *bottle.GetComponent<MolotovBullet>();
    CountingReceiver& near = Target("Near", {2.0f, 0.5f, 0.0f});
    molotov.Throw(1.0f, 1.0f);
    Seconds(0.5f);
    // The bottle was instantiated directly and not taken from a pool, so its own active state is
    // read instead of a taken count.
    EXPECT_FALSE(bottle.ActiveSelf());
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 1);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.hits[0].val, 20.0f);
}

TEST_F(GrenadesTest, AMineExplodesOnceHoweverManyStepIn) {
    GameObject& object = Box("Mine", {0.0f, 0.2f, 0.0f}, {1.0f, 0.4f, 1.0f});
    object.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& mine = object.AddComponent<GroundMine>();
    mine.damage = 70.0f;
    mine.damageRadius = 4.0f;
    CountingTarget& first = Victim("First", {5.0f, 0.25f, 0.0f});
    CountingTarget& second = Victim("Second", {-5.0f, 0.25f, 0.0f});
    // Both bodies start 5 units out, beyond the 4 unit radius and the trigger, and these frames
    // let the scene settle with them outside.
    Frames(2);
    // Both bodies move in before any time passes, so they enter the trigger together. An explosion
    // for each entry would give every body two hits and show two effects.
    first.GetTransform().SetPosition({0.2f, 0.25f, 0.0f});
    second.GetTransform().SetPosition({-0.2f, 0.25f, 0.0f});
    Seconds(0.2f);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 1);
    Frames(1);
    EXPECT_FALSE(GameObject::Find("Mine")) << "the placer removes the mine";
}

TEST_F(GrenadesTest, AnExplosivePropBlowsUpOnceWhenItsHitPointsAreUsedUp) {
    GameObject& object = Box("Barrel", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& prop = object.AddComponent<ExplodableObject>();
    prop.ApplyDamage(30.0f, 0);
    EXPECT_FALSE(prop.HasExploded());
    // None of these may change the hit points: -5 would heal, infinity would use them up at once,
    // and NaN would spoil every later comparison.
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), -5.0f, std::numeric_limits<float>::infinity()}) {
        prop.ApplyDamage(bad, 0);
    }
    // The prop starts with 40 points; the first 30 leave 10, and the next valid 30 use those up.
    EXPECT_FLOAT_EQ(prop._hp, 10.0f) << "damage that is no number or negative is dropped";
    prop.ApplyDamage(30.0f, 0);
    EXPECT_TRUE(prop.HasExploded());
    // Further damage and a direct call both come after the explosion, and the effect count must
    // still be one.
    prop.ApplyDamage(30.0f, 0);
    prop.Explode();
    EXPECT_EQ(Taken("Effects/CarExplosion"), 1);
    Seconds(1.9f);
    EXPECT_NE(GameObject::Find("Barrel"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(GameObject::Find("Barrel"), nullptr);
}

TEST_F(GrenadesTest, ABarrelBombStandsUpAndGoesOffAfterItsFuse) {
    GameObject& object = Box("Barrel", {0.0f, 0.6f, 0.0f}, {0.8f, 1.2f, 0.8f});
    // Lying on its side at first, so an upright rotation one frame later must come from the bomb.
    object.GetTransform().SetRotation(Quaternion::Euler({0.0f, 0.0f, 90.0f}));
    auto& bomb = object.AddComponent<BigBarrelBomb>();
    bomb.damage = 80.0f;
    CountingReceiver& near = Target("Near", {3.0f, 0.5f, 0.0f});
    // As far away as the damaged target, so distance is not what spares the crate; this client is
    // simply in no room and so not its master.
    GameObject& crate = Box("Crate", {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate.AddComponent<InventoryItem>();
    Frames(1);
    EXPECT_EQ(object.GetTransform().Rotation(), Quaternion::Identity);
    // With the one frame before it, this stops just short of the explosion, which the next 0.2 s
    // must bring.
    Seconds(3.1f);
    EXPECT_TRUE(near.hits.empty());
    Seconds(0.2f);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.hits[0].val, 80.0f);
    EXPECT_FALSE(object.ActiveSelf());
    Frames(1);
    EXPECT_NE(GameObject::Find("Crate"), nullptr) << "only the master client removes placed objects";
}

TEST_F(GrenadesTest, OnTheMasterClientABarrelBombRemovesPlacedObjectsInItsRadius) {
    // Creating an offline room makes this client its master, which lets the bomb remove placed
    // objects.
    Network::SetOfflineMode(true);
    ASSERT_TRUE(Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{}));
    GameObject& object = Box("Barrel", {0.0f, 0.6f, 0.0f}, {0.8f, 1.2f, 0.8f});
    object.AddComponent<BigBarrelBomb>();
    for (const float x : {-3.0f, 3.0f, 9.0f}) {
        Box("Crate", {x, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}).AddComponent<InventoryItem>();
    }
    // Also 3 units from the barrel but without an InventoryItem, so it shows that only placed
    // objects are removed, not everything in the radius.
    Box("Rock", {0.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f});
    Seconds(3.4f);
    EXPECT_EQ(GameObject::FindObjectsOfType<InventoryItem>().size(), 1u) << "the crate 9 units away stays";
    EXPECT_NE(GameObject::Find("Rock"), nullptr);
}

} // namespace
} // namespace ruckus

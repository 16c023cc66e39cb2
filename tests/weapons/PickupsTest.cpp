/*
 * Tests how bonuses and loot reach the map: which type a random value gives, where a bonus lands,
 * when the spawner runs and what a broken loot box drops. The fixture lays a floor and sets a mode
 * that permits bonuses. Tests then call the spawner directly, or open an offline room and let
 * frames run it. Bonuses are counted as children of the respawn points, loot as instances taken
 * from the object pool, and refused calls through the scene's problems list.
 */
#include "weapons/AmmoGenerator.h"

#include "ProjectileScene.h"
#include "character/FlyEffect.h"
#include "match/MultiplayerController.h"
#include "platform/content/Resources.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/LootBox.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

// LootTaken sees only these names, so a loot item added to the spawner has to be added here too or
// its drops go uncounted.
const char* const kLoot[] = {"Pickups/Loot/AK47", "Pickups/Loot/Spas", "Pickups/Loot/GrenadeLoot"};

class PickupsTest : public ProjectileScene {
protected:
    PickupsTest() {
        Floor();
        // The mode is shared static state that one test below changes, so it is set again for each
        // test.
        MultiplayerController::gameType() = GameMode::PvPsandbox;
    }

    /// The map's bonus spawner with four bonus points 2 units above the floor.
    AmmoGenerator& Spawner() {
        GameObject& object = Object::Instantiate(*Resources::Load("Pickups/BonusSpawner"));
        auto& generator = *object.GetComponent<AmmoGenerator>();
        // The points stand at x 0, 5, 10 and 15, which makes 3 the last valid index.
        for (int i = 0; i < 4; ++i) {
            GameObject& point = GameObject::Create("Bonus" + std::to_string(i));
            point.GetTransform().SetPosition({i * 5.0f, 2.0f, 10.0f});
            generator.respawnPoints.emplace_back(point.GetTransform());
        }
        return generator;
    }

    // ASSERT_TRUE needs a void function and returns only from this helper, so a calling test
    // carries on after a failure here.
    void OfflineRoom() {
        Network::SetOfflineMode(true);
        ASSERT_TRUE(Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{}));
    }

    // Relies on CreateBonus parenting the new bonus to its point.
    int Bonuses(const AmmoGenerator& generator) const {
        int count = 0;
        for (const Ref<Transform>& point : generator.respawnPoints) {
            count += point->ChildCount();
        }
        return count;
    }

    int LootTaken() const {
        int count = 0;
        for (const char* name : kLoot) {
            count += Taken(name);
        }
        return count;
    }
};

TEST_F(PickupsTest, RandomValuesPickTheBonusType) {
    using Type = AmmoGenerator::BonusType;
    // The rows sit close to the range ends: 0.2 still gives a heart but 0.21 smoke, and 0.6 still
    // gives a Molotov but 0.61 ammo. Ammo takes both ends of the scale, 0.0 as well as 1.0.
    const std::pair<float, Type> cases[] = {
        {0.0f, Type::Ammo},  {0.1f, Type::LifeHeart}, {0.2f, Type::LifeHeart}, {0.21f, Type::Smoke},
        {0.4f, Type::Smoke}, {0.5f, Type::Molotov},   {0.6f, Type::Molotov},   {0.61f, Type::Ammo},
        {0.99f, Type::Ammo}, {1.0f, Type::Ammo},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(AmmoGenerator::TypeFor(v), expected) << v;
    }
}

TEST_F(PickupsTest, ABonusLandsOnTheGroundUnderItsPointUnlessOneLiesThere) {
    AmmoGenerator& generator = Spawner();
    generator.CreateBonus(1, 1);
    Transform& point = *generator.respawnPoints[1];
    ASSERT_EQ(point.ChildCount(), 1);
    const GameObject& heart = point.GetChild(0)->GetGameObject();
    EXPECT_TRUE(heart.CompareTag("Life"));
    // The point hangs at y 2 and the floor's top is at y 0, so a height of 0 shows that the bonus
    // was dropped to the ground and not left at its point.
    EXPECT_NEAR(heart.GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(heart.GetTransform().Rotation(), Quaternion::Identity);

    generator.CreateBonus(1, 0);
    EXPECT_EQ(point.ChildCount(), 1) << "an occupied point skips the spawn";
    generator.CreateBonus(2, 0);
    ASSERT_EQ(generator.respawnPoints[2]->ChildCount(), 1);
    EXPECT_TRUE(generator.respawnPoints[2]->GetChild(0)->GetGameObject().CompareTag("Ammo"));
}

TEST_F(PickupsTest, ABonusCallOutsideTheTablesChangesNothingAndSaysSo) {
    AmmoGenerator& generator = Spawner();
    // Each pair breaks one bound: -1 lies below both tables, and 4 is the first value past the
    // four points and also past the bonus types.
    const std::pair<int, int> bad[] = {{-1, 0}, {4, 0}, {1000, 1}, {0, -1}, {0, 4}, {0, 99}};
    for (const auto& [posIndex, type] : bad) {
        problems.clear();
        generator.CreateBonus(posIndex, type);
        EXPECT_EQ(problems.size(), 1u) << posIndex << ", " << type;
    }
    EXPECT_EQ(Bonuses(generator), 0);
    problems.clear();
    // The first call has an index beyond the three loot items, the second a valid index with a NaN
    // position. Each must log one problem and take nothing from the pool.
    generator.OnBoomLootBoxR(3, Vector3::Zero);
    generator.OnBoomLootBoxR(0, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(LootTaken(), 0);
}

TEST_F(PickupsTest, TheMasterClientSpawnsAtOnceAndEverySpawnPeriod) {
    OfflineRoom();
    AmmoGenerator& generator = Spawner();
    Frames(1);
    EXPECT_TRUE(generator.IsSpawning());
    EXPECT_EQ(Bonuses(generator), 1);
    // The checks before and after, at about 9.8 and 10.2 seconds, bracket the second spawn.
    Seconds(9.8f);
    EXPECT_EQ(Bonuses(generator), 1);
    Seconds(0.4f);
    // The second spawn may choose the point that is already occupied and is then skipped, so one
    // bonus is as right as two.
    const int afterTwo = Bonuses(generator);
    EXPECT_GE(afterTwo, 1);
    EXPECT_LE(afterTwo, 2);
    Seconds(200.0f);
    EXPECT_EQ(Bonuses(generator), 4) << "every point is taken by now, and stays so";
}

TEST_F(PickupsTest, NoBonusesInTheBattleRoyaleModesNorWithoutBeingMaster) {
    for (const GameMode mode : {GameMode::BattleRoyalePvP, GameMode::BattleRoyaleTeams}) {
        MultiplayerController::gameType() = mode;
        AmmoGenerator& generator = Spawner();
        Seconds(0.5f);
        EXPECT_FALSE(generator.IsSpawning());
        EXPECT_EQ(Bonuses(generator), 0);
    }
    // This mode permits bonuses, so here it is the lack of a room that keeps the spawner idle.
    MultiplayerController::gameType() = GameMode::PvPsandbox;
    AmmoGenerator& notInARoom = Spawner();
    Seconds(0.5f);
    EXPECT_FALSE(notInARoom.IsSpawning());
    EXPECT_EQ(Bonuses(notInARoom), 0);
}

TEST_F(PickupsTest, ALootBoxBreaksAtTheFirstHitAndDropsOneGrowingLootItem) {
    AmmoGenerator& generator = Spawner();
    GameObject& box =
        Object::Instantiate(*Resources::Load("Props/LootBox"), {4.0f, 0.0f, 4.0f}, Quaternion::Identity);
    auto& loot = *box.GetComponent<LootBox>();
    Frames(1);
    loot.ApplyDamage(5.0f, 0);
    // The crate vanishes at once while the object itself lives on for the explosion effect, which
    // is why the second hit below still has a component to call.
    EXPECT_FALSE(loot.crate->ActiveSelf());
    EXPECT_TRUE(loot.explodeFX->IsPlaying());
    ASSERT_EQ(LootTaken(), 1);
    GameObject* item = nullptr;
    // Which item drops is not fixed, so the names of all loot templates are tried.
    for (const TemplateRef& original : generator.lootItems) {
        if (GameObject* found = GameObject::Find(original.Get()->Name())) {
            item = found;
        }
    }
    ASSERT_NE(item, nullptr) << "the item is named after its template";
    EXPECT_EQ(item->GetTransform().Position(), Vector3(4.0f, 0.5f, 4.0f));
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 0.1f, 1e-4f);
    // The item starts at a tenth of its size and must be full size within 0.35 seconds.
    Seconds(0.35f);
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    loot.ApplyDamage(5.0f, 0);
    EXPECT_EQ(LootTaken(), 1) << "a broken box drops nothing more";
    Seconds(0.7f);
    EXPECT_EQ(GameObject::Find("LootBox"), nullptr);
}

// A pickup bobs about the ground point it was put on; over the whole bob its look stays above
// the ground and its trigger within a standing character's reach (its capsule is 2 units tall).
TEST_F(PickupsTest, EveryPickupBobsAboveTheGroundWithinReach) {
    constexpr float kCharacterHeight = 2.0f;
    for (const char* name : {"Pickups/AmmoBonus", "Pickups/HeartBonus", "Pickups/SmokeGrenadeBonus",
                             "Pickups/MolotovGrenadeBonus", "Pickups/Loot/AK47", "Pickups/Loot/Spas",
                             "Pickups/Loot/GrenadeLoot"}) {
        SCOPED_TRACE(name);
        const GameObject* pickup = Resources::Load(name);
        ASSERT_NE(pickup, nullptr);
        const float bob = pickup->GetComponent<FlyEffect>()->amplitude;
        const BoxCollider& trigger = *pickup->GetComponent<BoxCollider>();
        EXPECT_TRUE(trigger.IsTrigger());
        // The lowest and highest reach are the centre minus or plus half the height and the bob. A
        // trigger 1 unit tall, centred at 0.8 with a bob of 0.2, would span 0.1 to 1.5 and pass
        // both checks.
        EXPECT_GE(trigger.Center().y - trigger.Size().y / 2.0f - bob, 0.0f);
        EXPECT_LE(trigger.Center().y + trigger.Size().y / 2.0f + bob, kCharacterHeight);
        const Transform* look = pickup->GetTransform().Find("Look");
        ASSERT_NE(look, nullptr);
        EXPECT_GE(look->LocalPosition().y - look->LocalScale().y / 2.0f - bob, 0.0f);
    }
}

} // namespace
} // namespace ruckus

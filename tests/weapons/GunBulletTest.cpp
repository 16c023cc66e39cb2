/*
 * Fires pooled bullets at boxes and checks when a hit lands, who it damages and which effects it
 * shows. What a bullet will hit is known as soon as it is fired, but damage and effects wait until
 * the visible bullet has covered the distance. The timings therefore follow from the distance to
 * the target's near face divided by the bullet's speed, set against its life of 1 s. Effects and
 * bullets are followed through the pools' taken counts, including what a reused copy must reset.
 */
#include "weapons/GunBullet.h"

#include "ProjectileScene.h"
#include "character/CharacterMotor.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class GunBulletTest : public ProjectileScene {};

// The bullet template flies 200 units per second and lives 1 s of flight.

TEST_F(GunBulletTest, TheHitLandsWhenTheVisibleBulletGetsThere) {
    // The wall is 1 thick, so its face is at z = 100 and the bullet needs 100 / 200 = 0.5 s. The
    // checks at 0.45 s and 0.55 s lie on either side.
    CountingReceiver& wall = Target("Wall", {0.0f, 0.0f, 100.5f}, {4.0f, 4.0f, 1.0f});
    Fire(BulletType::GunBullet, Vector3::Zero, true, 12.0f);
    Seconds(0.45f);
    EXPECT_TRUE(wall.hits.empty());
    EXPECT_EQ(Taken("Effects/BulletParticles"), 0);
    Seconds(0.1f);
    ASSERT_EQ(wall.hits.size(), 1u);
    EXPECT_FLOAT_EQ(wall.hits[0].val, 12.0f);
    EXPECT_EQ(wall.hits[0].fromWhom, 0);
    EXPECT_EQ(Taken("Effects/BulletParticles"), 1);
    Frames(2);
    EXPECT_EQ(Taken("Projectiles/GunBullet"), 0) << "back in the pool right after the impact";
}

TEST_F(GunBulletTest, OnlyTheShootersCopyDamages) {
    struct Case {
        const char* tag;
        bool isOriginal;
        size_t hits;
        bool blood;
    };
    // Blood follows the tag alone and damage follows isOriginal alone, so the four rows cover
    // every pairing.
    const Case cases[] = {
        {"", true, 1, false},
        {"", false, 0, false},
        {"BodyPart", true, 1, true},
        {"BodyPart", false, 0, true},
    };
    // The HUD floats a number for the shooter's own hits on a character.
    int bodyHits = 0;
    // The callback holds bodyHits by reference, so the counter is declared first and outlives the
    // subscription.
    const Subscription counted = GunBullet::BodyHit().Add([&](float, Vector3, int) { ++bodyHits; });
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag '" << c.tag << "' original " << c.isOriginal);
        bodyHits = 0;
        CountingReceiver& target = Target("Target", {x, 0.0f, 20.5f}, {1.0f, 1.0f, 1.0f}, c.tag);
        // The cast is unchecked and holds only because the bullet type fired here is a GunBullet.
        auto& bullet = static_cast<GunBullet&>(Fire(BulletType::GunBullet, {x, 0.0f, 0.0f}, c.isOriginal));
        // Both flags are read before any time passes, since they are settled on firing.
        EXPECT_EQ(bullet.showBloodFX, c.blood);
        EXPECT_FALSE(bullet.showHole) << "receivers get no holes";
        Seconds(0.2f);
        EXPECT_EQ(target.hits.size(), c.hits);
        EXPECT_EQ(Taken("Effects/BloodParticles") > 0, c.blood);
        EXPECT_EQ(bodyHits, c.blood && c.isOriginal ? 1 : 0);
        // Gives the effects time to go back to their pool, so blood from this case is not counted
        // in the next one.
        Seconds(1.0f);
        // Targets are 1 wide and stay in the scene, so a step of 5 keeps earlier ones out of the
        // next line of fire.
        x += 5.0f;
    }
}

// In first person the camera sits inside the player's own body: a hit there bursts no blood over
// the view, while a hit on anyone else's body does.
TEST_F(GunBulletTest, AHitOnThePlayersOwnUnseenBodyShowsNoBlood) {
    struct Case {
        const char* name;
        bool computerFighter;
        bool blood;
    };
    float x = 0.0f;
    for (const Case& c : {Case{"the player", false, false}, Case{"a computer fighter", true, true}}) {
        GameObject& body = GameObject::Create(c.name);
        // Inactive while the motor is set up, so it does not wake before isComputerFighter has its
        // value.
        body.SetActive(false);
        body.AddComponent<CharacterMotor>().isComputerFighter = c.computerFighter;
        body.SetActive(true);
        CountingReceiver& target = Target("Chest", {x, 0.0f, 20.5f}, {1.0f, 1.0f, 1.0f}, "BodyPart");
        target.GetTransform().SetParent(&body.GetTransform(), true);
        Fire(BulletType::GunBullet, {x, 0.0f, 0.0f}, true);
        Seconds(0.2f);
        // Damage is the same for both bodies; only the blood is held back.
        EXPECT_EQ(target.hits.size(), 1u) << c.name;
        EXPECT_EQ(Taken("Effects/BloodParticles") > 0, c.blood) << c.name;
        Seconds(1.0f);
        x += 5.0f;
    }
}

TEST_F(GunBulletTest, BeyondTheRayNothingIsHitOrShown) {
    // The near face is at 259.5, while the bullet covers 200 units in its whole life.
    CountingReceiver& far = Target("Far", {0.0f, 0.0f, 260.0f}, {4.0f, 4.0f, 1.0f});
    Fire(BulletType::GunBullet, Vector3::Zero, true);
    Seconds(1.5f);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(Taken("Effects/BulletParticles"), 0);
    EXPECT_EQ(Taken("Effects/BulletHole"), 0);
    EXPECT_EQ(Taken("Projectiles/GunBullet"), 0) << "ended by its life";
}

TEST_F(GunBulletTest, AHitFartherThanTheBulletLivesIsNeitherDamagedNorShown) {
    // The face at 210 would take 210 / 200 = 1.05 s to reach, just longer than the bullet lives.
    CountingReceiver& target = Target("Target", {0.0f, 0.0f, 210.5f}, {4.0f, 4.0f, 1.0f});
    Fire(BulletType::GunBullet, Vector3::Zero, true);
    Seconds(1.5f);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(Taken("Effects/BulletParticles"), 0);
}

TEST_F(GunBulletTest, SceneryGetsAHoleThatReturnsAfterTwoSecondsEachTimeItIsTaken) {
    Box("Wall", {0.0f, 0.0f, 20.5f}, {4.0f, 4.0f, 1.0f});
    Fire(BulletType::GunBullet, Vector3::Zero, true);
    Seconds(0.15f);
    ASSERT_EQ(Taken("Effects/BulletHole"), 1);
    // The hole appears after 0.1 s of flight. At this point 2.05 s have passed since the shot and
    // the hole is 1.95 s old; the next 0.2 s takes it past its two seconds.
    Seconds(1.9f);
    EXPECT_EQ(Taken("Effects/BulletHole"), 1);
    Seconds(0.2f);
    ASSERT_EQ(Taken("Effects/BulletHole"), 0);

    Fire(BulletType::GunBullet, Vector3::Zero, true);
    // With 0.1 s of flight, the reused hole is 1.8 s old here and 2.1 s old at the last check.
    Seconds(1.9f);
    EXPECT_EQ(Taken("Effects/BulletHole"), 1) << "a reused hole counts its two seconds afresh";
    Seconds(0.3f);
    EXPECT_EQ(Taken("Effects/BulletHole"), 0);
}

TEST_F(GunBulletTest, AReusedBulletStartsItsLifeAfresh) {
    Target("Near", {0.0f, 0.0f, 50.5f}, {4.0f, 4.0f, 1.0f});
    BaseBulletScript& first = Fire(BulletType::GunBullet, Vector3::Zero, true);
    Seconds(0.3f);
    ASSERT_EQ(Taken("Projectiles/GunBullet"), 0);
    EXPECT_GT(first.lifeCounter, 0.4f) << "an impact leaves the bullet's age as it was";

    // The face at 190 needs 190 / 200 = 0.95 s, which would not fit if the first flight's age of
    // over 0.4 s were kept. At x = 10 the near wall, 4 wide, is out of the way.
    CountingReceiver& far = Target("Far", {10.0f, 0.0f, 190.5f}, {4.0f, 4.0f, 1.0f});
    BaseBulletScript& second = Fire(BulletType::GunBullet, {10.0f, 0.0f, 0.0f}, true);
    ASSERT_EQ(&second, &first) << "the pool hands out the copy returned last";
    EXPECT_FLOAT_EQ(second.lifeCounter, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(far.hits.size(), 1u) << "0.95 s of flight fit into a fresh life";
}

TEST_F(GunBulletTest, BulletsFlyAlongTheirForwardAxis) {
    BaseBulletScript& bullet = Fire(BulletType::BlasterBullet, Vector3::Zero, false);
    Seconds(0.5f);
    // 40 units in 0.5 s means 80 units per second for this type, and the tolerance is worth less
    // than 0.02 s of flight.
    EXPECT_NEAR(bullet.GetTransform().Position().z, 40.0f, 1.5f);
    EXPECT_NEAR(bullet.GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(GunBulletTest, ArrowsCastNoRayAndDealNoDamage) {
    CountingReceiver& target = Target("Target", {0.0f, 0.0f, 10.5f}, {4.0f, 4.0f, 1.0f});
    Fire(BulletType::Arrow, Vector3::Zero, true);
    Seconds(0.5f);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(Taken("Effects/BulletParticles"), 0);
}

} // namespace
} // namespace ruckus

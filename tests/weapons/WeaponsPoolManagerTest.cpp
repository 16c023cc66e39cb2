/*
 * Checks the manager that hands out pooled projectiles and effects: what it fills in advance, what
 * it sets on a shot, how long each effect stays out, and whom a missile's blast reaches. The tests
 * call the manager or Fire, run simulated time, and use Taken to see whether copies have gone back
 * to their pool. Durations are checked from both sides, shortly before and shortly after the
 * effect is due back.
 */
#include "weapons/WeaponsPoolManager.h"

#include "ProjectileScene.h"
#include "platform/content/Resources.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/Settings.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/Missile.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class WeaponsPoolManagerTest : public ProjectileScene {};

TEST_F(WeaponsPoolManagerTest, IsTheSceneInstanceAndFillsTheFrequentPools) {
    EXPECT_EQ(WeaponsPoolManager::instance(), &pools);
    const ObjectPool& pool = ObjectPool::Current();
    const std::pair<const char*, int> sizes[] = {
        {"Projectiles/GunBullet", 30}, {"Projectiles/BlasterBullet", 10},   {"Projectiles/Missile", 5},
        {"Projectiles/Arrow", 4},      {"Effects/BloodParticles", 6},       {"Effects/BulletParticles", 10},
        {"Projectiles/Grenade", 3},    {"Projectiles/GrenadeGunBullet", 3}, {"Effects/KillFX1", 3},
    };
    // The pool counts by template object, so each name is loaded first. Nothing has been fired
    // yet, so the idle copies are the ones made in advance.
    for (const auto& [name, size] : sizes) {
        EXPECT_EQ(pool.CountInactive(*Resources::Load(name)), size) << name;
    }
    Object::Destroy(pools.GetGameObject());
    // The instance is checked after a frame has run on the destruction. The pools reference must
    // not be used from here on.
    Frames(1);
    EXPECT_EQ(WeaponsPoolManager::instance(), nullptr);
}

TEST_F(WeaponsPoolManagerTest, ShootSetsTheShooterAndOriginalFlag) {
    GameObject& jeep = GameObject::Create("Jeep");
    NetView& view = jeep.AddComponent<NetView>();
    // Set by hand, as no room is there to assign an id.
    view.viewId = 1001;
    BaseBulletScript* missile =
        pools.Shoot(BulletType::Missile_1, {1.0f, 2.0f, 3.0f}, Quaternion::Identity, &view, true);
    ASSERT_NE(missile, nullptr);
    EXPECT_NE(dynamic_cast<Missile*>(missile), nullptr);
    EXPECT_EQ(missile->parentViewID, 1001);
    EXPECT_EQ(missile->parentView.Get(), &view);
    EXPECT_TRUE(missile->isOriginal);
    // Read before any frame runs, so the missile is still where it was fired.
    EXPECT_EQ(missile->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(missile->type, BulletType::Missile_1);
}

TEST_F(WeaponsPoolManagerTest, ImpactEffectsGoBackAfterTheirTime) {
    struct Case {
        BulletType kind;
        const char* effect;
        // How long the effect stays out of its pool before it goes back by itself.
        float seconds;
    };
    const Case cases[] = {
        {BulletType::GunBullet, "Effects/BulletParticles", 0.8f},
        {BulletType::BlasterBullet, "Effects/BulletParticles", 0.8f},
        {BulletType::Missile_1, "Effects/MissileExplosion", 2.0f},
        {BulletType::Grenade, "Effects/GrenadeExplosion", 2.0f},
        {BulletType::GrenadeGunBullet, "Effects/GrenadeExplosion", 2.0f},
        {BulletType::SmokeGrenade, "Effects/SmokeGrenadeCloud", 14.0f},
        {BulletType::MolotovGrenade, "Effects/MolotovFire", 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        GameObject* effect = pools.ShowBulletHitFX({0.0f, 1.0f, 0.0f}, Vector3::Right, c.kind);
        ASSERT_NE(effect, nullptr);
        // Position 0 means that the copy's name begins with the template's name, whatever follows
        // it.
        EXPECT_EQ(effect->Name().find(Resources::Load(c.effect)->Name()), 0u);
        // For 0.8 s the effect must still be out at 0.7 s and back at 0.9 s. A count of exactly
        // one also shows that the case before left nothing out, which matters where two kinds
        // share an effect.
        Seconds(c.seconds - 0.1f);
        EXPECT_EQ(Taken(c.effect), 1);
        Seconds(0.2f);
        EXPECT_EQ(Taken(c.effect), 0);
    }
    // An arrow has no impact effect, so null is a regular result that callers must expect.
    EXPECT_EQ(pools.ShowBulletHitFX(Vector3::Zero, Vector3::Up, BulletType::Arrow), nullptr);
}

TEST_F(WeaponsPoolManagerTest, SurfaceEffectsStandOnTheSurface) {
    const GameObject* sparks = pools.ShowBulletHitFX(Vector3::Zero, Vector3::Right, BulletType::GunBullet);
    const GameObject* blood = pools.ShowBloodParticles(Vector3::Zero, Vector3::Back);
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(blood, nullptr);
    // The effect's up axis must match the surface normal. The tolerance allows for rounding in the
    // rotation.
    EXPECT_NEAR((sparks->GetTransform().Up() - Vector3::Right).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((blood->GetTransform().Up() - Vector3::Back).Magnitude(), 0.0f, 1e-4f);
    // Blood stays out for about 1 s: still out at 0.9 s, back at 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Taken("Effects/BloodParticles"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Taken("Effects/BloodParticles"), 0);
}

TEST_F(WeaponsPoolManagerTest, HiddenEffectsSpareTheHitsButNotWhatChangesPlay) {
    // The manager already exists when the setting changes, here and again below, so the setting
    // has to be read at each call and not once at the start.
    Settings::SetInt("Settings_HideEffects", 1);
    RaycastHit hit;
    hit.point = Vector3::Zero;
    hit.normal = Vector3::Up;
    EXPECT_EQ(pools.ShowBulletHitFX(Vector3::Zero, Vector3::Right, BulletType::GunBullet), nullptr);
    EXPECT_EQ(pools.ShowBloodParticles(Vector3::Zero, Vector3::Back), nullptr);
    EXPECT_EQ(pools.ShowBulletHole(hit, false), nullptr);
    // Smoke and explosions affect play, so they appear even with effects hidden.
    EXPECT_NE(pools.ShowBulletHitFX(Vector3::Zero, Vector3::Up, BulletType::SmokeGrenade), nullptr);
    EXPECT_NE(pools.ShowBulletHitFX(Vector3::Zero, Vector3::Up, BulletType::Grenade), nullptr);
    Settings::SetInt("Settings_HideEffects", 0);
    EXPECT_NE(pools.ShowBloodParticles(Vector3::Zero, Vector3::Back), nullptr);
}

TEST_F(WeaponsPoolManagerTest, AnEarlyReturnedEffectIsNotCutShortOnItsNextUse) {
    GameObject* first = pools.ShowBulletHitFX(Vector3::Zero, Vector3::Up, BulletType::Grenade);
    ASSERT_NE(first, nullptr);
    Seconds(1.0f);
    // Returned by hand after 1 s, while the timer of its first use still has 1 s to run.
    ObjectPool::Current().Recycle(*first);
    GameObject* second = pools.ShowBulletHitFX(Vector3::Zero, Vector3::Up, BulletType::Grenade);
    // The pool must hand out the same object again; with another one, the old timer could not
    // reach the second use and the checks below would show nothing.
    ASSERT_EQ(second, first);
    // Now 2.5 s after the first use, whose timer was due at 2 s, and 1.5 s into the second, which
    // is due back at 3 s.
    Seconds(1.5f);
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 1) << "the first use's timer must not return the second";
    Seconds(0.6f);
    EXPECT_EQ(Taken("Effects/GrenadeExplosion"), 0);
}

TEST_F(WeaponsPoolManagerTest, KillEffectsAndWreckExplosionsGoBackByThemselves) {
    GameObject* kill = pools.PlayPlayerKillFX();
    ASSERT_NE(kill, nullptr);
    const std::string name = kill->Name();
    // Either of two kill effects may be chosen, so both names are accepted.
    EXPECT_TRUE(name.starts_with("KillFX1") || name.starts_with("KillFX2")) << name;
    ASSERT_NE(pools.ShowCarExplosion({0.0f, 0.0f, 5.0f}, Quaternion::Identity), nullptr);
    // The kill effect lasts about 2 s: active at 1.8 s, back by 2.1 s. The car explosion only has
    // to be back by then.
    Seconds(1.8f);
    EXPECT_TRUE(kill->ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(kill->ActiveSelf());
    EXPECT_EQ(Taken("Effects/CarExplosion"), 0);
}

TEST_F(WeaponsPoolManagerTest, AMissileExplodesOnTheFirstSolidThingAndHurtsEveryReceiverNearby) {
    // The wall is 1 unit thick, so its front face is at z 10 and the missile explodes there.
    Box("Wall", {0.0f, 0.0f, 10.5f}, {6.0f, 6.0f, 1.0f});
    // Lies across the path at z 4; a missile that stopped at triggers would explode here, short of
    // the wall.
    Box("Trigger", {0.0f, 0.0f, 4.0f}, {6.0f, 6.0f, 1.0f}).GetComponent<Collider>()->SetTrigger(true);
    // About 2.8 units from the point of impact, as is its mirror image on the other side. The far
    // target is 10 units away, behind the wall.
    CountingReceiver& near = Target("Near", {2.0f, 0.0f, 8.0f}, {0.5f, 0.5f, 0.5f});
    CountingReceiver& alsoNear = Target("AlsoNear", {-2.0f, 0.0f, 8.0f}, {0.5f, 0.5f, 0.5f});
    CountingReceiver& far = Target("Far", {0.0f, 0.0f, 20.0f}, {0.5f, 0.5f, 0.5f});
    Fire(BulletType::Missile_1, Vector3::Zero, true, 40.0f);
    // Long enough to reach the wall, yet shorter than the 2 s explosion effect, which must still
    // be out at the end.
    Seconds(0.5f);
    ASSERT_EQ(Taken("Projectiles/Missile"), 0) << "the missile exploded at the wall";
    EXPECT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(alsoNear.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.Total(), 40.0f);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(Taken("Effects/MissileExplosion"), 1);
}

TEST_F(WeaponsPoolManagerTest, AMissileNeitherExplodesOnNorHurtsItsOwnVehicle) {
    // The offline room's master acts for the room's scene views, so the vehicle is this client's.
    Network::SetOfflineMode(true);
    ASSERT_TRUE(Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{}));
    GameObject& jeep = Box("Jeep", {0.0f, 0.0f, 6.0f}, {2.0f, 2.0f, 2.0f});
    // Switched off while the view and the receiver are added, so that the jeep becomes active with
    // its view id already set.
    jeep.SetActive(false);
    jeep.AddComponent<NetView>().viewId = 7;
    CountingReceiver& body = jeep.AddComponent<CountingReceiver>();
    jeep.SetActive(true);
    Box("Wall", {0.0f, 0.0f, 10.5f}, {6.0f, 6.0f, 1.0f});
    CountingReceiver& bystander = Target("Bystander", {2.0f, 0.0f, 9.0f}, {0.5f, 0.5f, 0.5f});
    // Starts at the centre of the jeep, which spans z 5 to 7, so the missile has to pass out
    // through its shooter's own collider.
    BaseBulletScript* missile = pools.Shoot(BulletType::Missile_1, {0.0f, 0.0f, 6.0f}, Quaternion::Identity,
                                            jeep.GetComponent<NetView>(), true);
    ASSERT_NE(missile, nullptr);
    // Shoot takes no damage value, so it is set on the missile before any frame runs.
    missile->SetDamage(40.0f);
    Frames(2);
    EXPECT_EQ(Taken("Projectiles/Missile"), 1) << "still flying out of the jeep";
    Seconds(0.3f);
    ASSERT_EQ(Taken("Projectiles/Missile"), 0);
    EXPECT_EQ(bystander.hits.size(), 1u);
    // The hit carries the view id of the vehicle that fired.
    EXPECT_EQ(bystander.hits[0].fromWhom, 7);
    EXPECT_TRUE(body.hits.empty()) << "the blast spares the shooter's own vehicle";
}

} // namespace
} // namespace ruckus

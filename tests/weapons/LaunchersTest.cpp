/*
 * Fires a grenade launcher, a grenade gun and a flame thrower held by a networked shooter, and
 * compares the copy owned by this client with another client's copy. Ownership comes from the
 * network state: without a room the shooter's view belongs to someone else, and once an offline
 * room is created it is this client's own. Both kinds of copy show the throw or the flame, but
 * only the owned one counts as the original or deals damage. Each test builds its weapon by hand,
 * calls the firing method directly and reads the outcome from pools, velocities and recorded hits.
 */
#include "weapons/ArmGrenadeLauncher.h"

#include "ProjectileScene.h"
#include "character/DamageReciver2.h"
#include "character/IDestroyable.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ArmGrenade.h"
#include "weapons/FlameThrowerGun.h"
#include "weapons/GrenadeGun.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace ruckus {
namespace {

/// A scene view of the room's, which the master client acts for.
constexpr int kShooterViewId = 7;

class Burnable : public ComponentBase<Burnable>, public IDestroyable {
public:
    // Keeps the amounts too, so a test can check both how often the flame hit and how hard.
    std::vector<float> hits;
    void ApplyDamage(float val, int) override { hits.push_back(val); }
    void ApplyHeal(float) override {}
};

class LaunchersTest : public ProjectileScene {
protected:
    LaunchersTest() {
        Floor();
        // The object was created by its member initialiser before this body runs. It is switched
        // off so that its view wakes with the id already set.
        shooter.SetActive(false);
        shooter.AddComponent<NetView>().viewId = kShooterViewId;
        shooter.SetActive(true);
    }

    /// This client is the master of an offline room, so the shooter's view is its own.
    void OwnTheShooter() {
        Network::SetOfflineMode(true);
        // A failed assertion here ends only this helper; the calling test carries on, marked as
        // failed.
        ASSERT_TRUE(Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{}));
    }

    /// A weapon of type W held by the shooter, with one pivot, dealing damage per hit.
    template <class W>
    W& Weapon(Vector3 position, Quaternion rotation, BulletType kind, float damage) {
        GameObject& object = GameObject::Create("Weapon");
        object.GetTransform().SetPositionAndRotation(position, rotation);
        GameObject& pivot = GameObject::Create("Pivot0");
        // False keeps the pivot's local pose, so the muzzle takes on the weapon's own position and
        // rotation.
        pivot.GetTransform().SetParent(&object.GetTransform(), false);
        W& weapon = object.AddComponent<W>();
        weapon.bulletPivots.emplace_back(pivot.GetTransform());
        weapon.parentNetworkView = Ref<NetView>(shooter.GetComponent<NetView>());
        GunInfo info;
        info.bulletType = kind;
        info.gunParams.push_back(GunParams{.damage = damage});
        weapon.SetGunInfo(info);
        weapon.bulletType = kind;
        return weapon;
    }

    Burnable& Victim(Vector3 position) {
        GameObject& object = Box("Victim", position, {1.0f, 2.0f, 1.0f});
        // The receiver takes the hit and hands it to the Burnable on the same object, so both are
        // needed.
        object.AddComponent<DamageReciver2>();
        return object.AddComponent<Burnable>();
    }

    GameObject& shooter = GameObject::Create("Shooter");
};

TEST_F(LaunchersTest, HoldingTheButtonLongerThrowsFarther) {
    EXPECT_FLOAT_EQ(ArmGrenadeLauncher::ThrowStrength(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(ArmGrenadeLauncher::ThrowStrength(1.0f), 13.0f);
}

TEST_F(LaunchersTest, EveryCopyThrowsItsOwnGrenadeWithTheSharedStrength) {
    // The unowned copy comes first, because the room created for the owned one stays for the rest
    // of the test.
    for (const bool mine : {false, true}) {
        SCOPED_TRACE(mine ? "the owner's copy" : "another client's copy");
        if (mine) {
            OwnTheShooter();
        }
        auto& launcher =
            Weapon<ArmGrenadeLauncher>(Vector3::Zero, Quaternion::Identity, BulletType::Grenade, 60.0f);
        launcher.ThrowFromRPC({0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, 13.0f);
        ASSERT_EQ(Taken("Projectiles/Grenade"), 1);
        const auto* grenade = pools.grenade.Get();
        ASSERT_NE(grenade, nullptr);
        ArmGrenade* thrown = nullptr;
        // This keeps the last grenade found, which relies on just one being in flight, as the
        // taken count above asserts.
        for (ArmGrenade* candidate : Object::FindObjectsOfType<ArmGrenade>()) {
            thrown = candidate;
        }
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->parentViewID, kShooterViewId);
        EXPECT_EQ(thrown->isOriginal, mine);
        const Vector3 velocity = thrown->GetComponent<Rigidbody>()->Velocity();
        EXPECT_NEAR(velocity.Magnitude(), 13.0f, 1e-3f);
        // A yaw of 90 degrees turns forward from +z to +x, so the whole speed of 13 must lie on x.
        EXPECT_NEAR(velocity.x, 13.0f, 1e-3f) << "along the shared Euler angles";
        // Outlasts the 2 s fuse, so the first grenade is back in the pool before the second round
        // expects exactly one taken.
        Seconds(2.2f);
    }
}

TEST_F(LaunchersTest, AThrowThatIsNoNumberIsDropped) {
    auto& launcher =
        Weapon<ArmGrenadeLauncher>(Vector3::Zero, Quaternion::Identity, BulletType::Grenade, 60.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    problems.clear();
    // Each of the three calls spoils a different argument, so three problems mean that position,
    // angles and strength are each checked.
    launcher.ThrowFromRPC({nan, 1.0f, 0.0f}, Vector3::Zero, 13.0f);
    launcher.ThrowFromRPC(Vector3::Zero, {0.0f, nan, 0.0f}, 13.0f);
    launcher.ThrowFromRPC(Vector3::Zero, Vector3::Zero, nan);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(Taken("Projectiles/Grenade"), 0);
}

TEST_F(LaunchersTest, AGrenadeGunsGrenadeBurstsOnItsFirstContact) {
    OwnTheShooter();
    // From 1.5 units up and tilted 40 degrees down, a straight path meets the floor about 1.8
    // units ahead, within reach of the target at z = 3.
    auto& gun = Weapon<GrenadeGun>({0.0f, 1.5f, 0.0f}, Quaternion::Euler({40.0f, 0.0f, 0.0f}),
                                   BulletType::Grenade, 60.0f);
    CountingReceiver& near = Target("Near", {0.0f, 0.5f, 3.0f});
    gun.CreateBullet(0);
    ASSERT_EQ(Taken("Projectiles/Grenade"), 1);
    Seconds(0.6f);
    EXPECT_EQ(Taken("Projectiles/Grenade"), 0) << "exploded long before its fuse";
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.hits[0].val, 60.0f) << "with the gun's damage";
}

/// Burns once from a flame thrower 1 unit above the floor facing +z; the hits of a receiver 3
/// units ahead and of one beyond the flame's reach.
struct Burn {
    std::vector<float> close;
    std::vector<float> beyond;
    // Both defaults are the failing answers, so a flag that was not filled in cannot pass for a
    // good result.
    bool flamed = false;
    bool flameAfterStop = true;
};

class FlameThrowerTest : public LaunchersTest {
protected:
    Burn BurnOnce() {
        auto& flamer =
            Weapon<FlameThrowerGun>({0.0f, 1.0f, 0.0f}, Quaternion::Identity, BulletType::GunBullet, 4.0f);
        auto& attackFlame = GameObject::Create("FlameAttack").AddComponent<ParticleEffect>();
        // The flame is kept from starting by itself and is stopped, so if it plays after
        // PushBullet, the weapon started it.
        attackFlame.playOnEnable = false;
        attackFlame.loop = true;
        attackFlame.Stop();
        flamer.fireFlameAttack = Ref<ParticleEffect>(attackFlame);
        const Burnable& close = Victim({0.0f, 1.0f, 3.0f});
        // Set 3 units to the side as well as farther off, so the close victim does not stand in
        // front of it.
        const Burnable& beyond = Victim({3.0f, 1.0f, 6.0f});
        Frames(1);
        Burn burn;
        flamer.PushBullet();
        // Read between firing and stopping, because StopShooting puts the flame out.
        burn.flamed = attackFlame.IsPlaying();
        flamer.StopShooting();
        burn.flameAfterStop = attackFlame.IsPlaying();
        burn.close = close.hits;
        burn.beyond = beyond.hits;
        return burn;
    }
};

TEST_F(FlameThrowerTest, TheOwnersCopyBurnsTheFirstReceiverAhead) {
    OwnTheShooter();
    const Burn burn = BurnOnce();
    EXPECT_EQ(burn.close, std::vector<float>{4.0f});
    EXPECT_TRUE(burn.beyond.empty());
    EXPECT_TRUE(burn.flamed);
    EXPECT_FALSE(burn.flameAfterStop);
}

// OwnTheShooter is not called, so the same burn runs with a view that is not this client's.
TEST_F(FlameThrowerTest, AnotherClientsCopyOnlyShowsTheFlame) {
    const Burn burn = BurnOnce();
    EXPECT_TRUE(burn.close.empty());
    EXPECT_TRUE(burn.flamed);
}

} // namespace
} // namespace ruckus

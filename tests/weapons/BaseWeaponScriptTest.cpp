/*
 * Checks how guns turn shoot events into projectiles: which pivots fire, how spread and aim set
 * the direction, and how ammunition, reloads, shoot intervals and recoil respond. Holding equips
 * one weapon, and ShootEvent pushes a single event and returns just the projectiles it created.
 * Most tests push events without running frames in between, so the results depend on the gun's
 * state rather than on elapsed time. The last tests cover shots that are shared: a rocket
 * launcher's, and a mounted gun's, which passes them to an IShootable delegate.
 */
#include "LoadoutScene.h"

#include "cameras/FPSCamera.h"
#include "character/IShootable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetView.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/MiniRPG.h"
#include "weapons/SyncShootGun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ruckus::test {
namespace {

class GunMechanicsTest : public LoadoutScene {
protected:
    /// A character holding one weapon (after its first frame), aiming straight ahead far away.
    CharacterMotor& Holding(const WeaponSpec& spec) {
        SetMode(GameMode::PvPsandbox);
        CharacterMotor& motor = Character({spec});
        Frames(1);
        Loadout(motor).bulletTargetPoint = Vector3{0.3f, 1.3f, 1000.0f};
        return motor;
    }
    static BaseWeaponScript& Gun(const CharacterMotor& motor) { return *Loadout(motor).CurrentWeapon; }
    /// Fires one shoot event and returns the projectiles it made.
    static std::vector<BaseBulletScript*> ShootEvent(CharacterMotor& motor) {
        // Projectiles from earlier events may still be alive, so the new ones are found by
        // comparing the live list before and after the event.
        const std::vector<BaseBulletScript*> before = LiveBullets();
        motor.PushBullet();
        std::vector<BaseBulletScript*> made;
        for (BaseBulletScript* bullet : LiveBullets()) {
            if (std::find(before.begin(), before.end(), bullet) == before.end()) {
                made.push_back(bullet);
            }
        }
        return made;
    }
};

// One case for the parameterized test: how the gun is set up and, for each of three events in
// turn, the sorted indices of the pivots expected to fire.
struct FireModeRow {
    ShootType shootType;
    int pivots;
    /// The pivots each of three shoot events fired from.
    std::vector<std::vector<int>> pivotsFired;
};

const std::vector<int> kAllEight{0, 1, 2, 3, 4, 5, 6, 7};

class GunFireModeTest : public GunMechanicsTest, public ::testing::WithParamInterface<FireModeRow> {};

TEST_P(GunFireModeTest, FiresItsPivotsAndSpendsOneRoundPerShot) {
    const FireModeRow& row = GetParam();
    CharacterMotor& motor =
        Holding({.id = "Gun", .shootType = row.shootType, .pivots = row.pivots, .magazine = 30});
    const BaseWeaponScript& gun = Gun(motor);
    std::vector<std::vector<int>> fired;
    // Three events are enough to show a two-pivot queue wrapping round: 0, 1, then 0 again.
    for (int shot = 0; shot < 3; ++shot) {
        std::vector<int>& pivots = fired.emplace_back();
        for (const BaseBulletScript* bullet : ShootEvent(motor)) {
            for (int pivot = 0; pivot < row.pivots; ++pivot) {
                // No frame has run since the shot, so a projectile still sits at the pivot it
                // left. One that matches no pivot adds no index, and the comparison with the row
                // then fails.
                if (Vector3::Distance(bullet->GetTransform().Position(),
                                      gun.bulletPivots[pivot]->Position()) < 1e-4f) {
                    pivots.push_back(pivot);
                }
            }
        }
        // Sorting makes the result independent of the order in which LiveBullets lists the pellets
        // of one shot.
        std::sort(pivots.begin(), pivots.end());
    }
    EXPECT_EQ(fired, row.pivotsFired);
    EXPECT_EQ(gun.ammo(), 27) << "one round per shot, whatever the number of pellets";
}

INSTANTIATE_TEST_SUITE_P(EveryShootType, GunFireModeTest,
                         ::testing::Values(FireModeRow{ShootType::SingleOne, 2, {{0}, {0}, {0}}},
                                           FireModeRow{ShootType::ByQueue, 2, {{0}, {1}, {0}}},
                                           FireModeRow{
                                               ShootType::AllAtOne, 8, {kAllEight, kAllEight, kAllEight}}));

TEST_F(GunMechanicsTest, SpreadStaysWithinHalfTheRangeEachWay) {
    // With 1000 rounds, none of the 40 events meets an empty magazine, so each one yields its
    // eight pellets, 320 samples in all.
    CharacterMotor& motor = Holding({.id = "Shotgun",
                                     .shootType = ShootType::AllAtOne,
                                     .pivots = 8,
                                     .magazine = 1000,
                                     .spread = Vector3{4.0f, 2.0f, 0.0f}});
    float widestPitch = 0.0f;
    float widestYaw = 0.0f;
    for (int shot = 0; shot < 40; ++shot) {
        for (const BaseBulletScript* bullet : ShootEvent(motor)) {
            const Vector3 position = bullet->GetTransform().Position();
            // The pivots differ in position, so each pellet has its own line to the aim point.
            // Undoing that rotation leaves the deviation alone: a pellet without spread would
            // point along (0, 0, 1).
            const Quaternion aimed = Quaternion::LookRotation(Loadout(motor).bulletTargetPoint - position);
            const Vector3 local = Quaternion::Inverse(aimed) * bullet->GetTransform().Forward();
            const float pitch = -std::asin(local.y) * Mathf::Rad2Deg;
            const float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
            // A spread of 4 degrees in x allows 2 either way in pitch, and 2 degrees in y allows 1
            // either way in yaw. The small extra absorbs rounding.
            ASSERT_LE(std::fabs(pitch), 2.0f + 1e-3f);
            ASSERT_LE(std::fabs(yaw), 1.0f + 1e-3f);
            widestPitch = std::max(widestPitch, std::fabs(pitch));
            widestYaw = std::max(widestYaw, std::fabs(yaw));
        }
    }
    EXPECT_GT(widestPitch, 1.5f) << "the spread is drawn over the whole range";
    EXPECT_GT(widestYaw, 0.75f);
}

TEST_F(GunMechanicsTest, FiresOnlyAtTheAimPointWithoutSpread) {
    CharacterMotor& motor = Holding({.id = "Pistol"});
    // The aim point lies off to the side, so a projectile that merely kept the character's forward
    // direction would fail the angle check.
    Loadout(motor).bulletTargetPoint = Vector3{10.0f, 1.3f, 1.3f};
    const std::vector<BaseBulletScript*> bullets = ShootEvent(motor);
    ASSERT_EQ(bullets.size(), 1u);
    const Vector3 expected =
        (Vector3{10.0f, 1.3f, 1.3f} - bullets[0]->GetTransform().Position()).Normalized();
    EXPECT_LT(Vector3::Angle(bullets[0]->GetTransform().Forward(), expected), 0.01f);
    EXPECT_TRUE(bullets[0]->isOriginal) << "the owner's projectile is the one that deals damage";
    EXPECT_FLOAT_EQ(bullets[0]->damage, 10.0f);
}

TEST_F(GunMechanicsTest, AnEmptyMagazineReloadsInsteadOfFiringAndRefillsAtTheReloadsEnd) {
    CharacterMotor& motor = Holding({.id = "AK47", .magazine = 50});
    BaseWeaponScript& gun = Gun(motor);
    GameObject& flash = GameObject::Create("MuzzleFlash");
    ParticleEffect& effect = flash.AddComponent<ParticleEffect>();
    effect.playOnEnable = false;
    // A looping effect doesn't run out by itself, so IsPlaying tells whether the gun has started
    // or stopped it.
    effect.loop = true;
    gun.muzzleFlashes.emplace_back(effect);
    gun.isLoopSound = true;
    motor.StartShoot(0.0f);
    int fired = 0;
    // One event more than the magazine holds: fifty fire, and the last finds it empty.
    for (int event = 0; event < 51; ++event) {
        fired += static_cast<int>(ShootEvent(motor).size());
    }
    EXPECT_EQ(fired, 50);
    EXPECT_EQ(gun.ammo(), 0);
    EXPECT_TRUE(gun.isReloading) << "the 51st shoot event reloads";
    EXPECT_FALSE(effect.IsPlaying()) << "the reload stops the weapon's shooting";
    Frames(30);
    motor.StopShooting();
    motor.StartShoot(0.0f);
    EXPECT_FALSE(motor.isNowShooting) << "no new shoot start during a reload";

    // The start above was refused, so the flag is set by hand to stand for a held button.
    // OnReloadFinished is then called directly instead of waiting out the reload, and reads the
    // flag to decide whether to resume.
    motor.isNowShooting = true;
    gun.OnReloadFinished();
    EXPECT_EQ(gun.ammo(), 50);
    EXPECT_FALSE(gun.isReloading);
    EXPECT_TRUE(effect.IsPlaying()) << "with the button still held, shooting resumes";
}

TEST_F(GunMechanicsTest, ReleasingFireDuringAReloadKeepsTheGunStoppedAfterIt) {
    CharacterMotor& motor = Holding({.id = "AK47", .magazine = 1});
    BaseWeaponScript& gun = Gun(motor);
    ParticleEffect& effect = GameObject::Create("MuzzleFlash").AddComponent<ParticleEffect>();
    effect.playOnEnable = false;
    effect.loop = true;
    gun.muzzleFlashes.emplace_back(effect);
    gun.isLoopSound = true;
    motor.StartShoot(0.0f);
    // The first event spends the only round, and the second finds none and begins the reload.
    ShootEvent(motor);
    ShootEvent(motor);
    ASSERT_TRUE(gun.isReloading);
    // Releasing during the reload has to be remembered: the refill still happens, but the muzzle
    // flash must stay off.
    motor.StopShooting();
    gun.OnReloadFinished();
    EXPECT_EQ(gun.ammo(), 1);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(GunMechanicsTest, AFullMagazineIgnoresAReloadAndAPickupGoesAboveIt) {
    CharacterMotor& motor = Holding({.id = "AK47", .magazine = 50});
    BaseWeaponScript& gun = Gun(motor);
    gun.Reload();
    EXPECT_FALSE(gun.isReloading);
    // The pickup adds 6 to the full 50, so the magazine size is no upper limit for ammo here.
    EXPECT_TRUE(gun.OnFindAmmo());
    EXPECT_EQ(gun.ammo(), 56);
}

TEST_F(GunMechanicsTest, ShootStartsWaitForTheWeaponsInterval) {
    CharacterMotor& motor = Holding({.id = "Sniper"});
    Gun(motor).shootDuration = 1.0f;
    motor.StartShoot(0.0f);
    // Stopping clears isNowShooting, so the later checks see only what the next StartShoot does.
    motor.StopShooting();
    Frames(30);
    motor.StartShoot(0.0f);
    EXPECT_FALSE(motor.isNowShooting) << "half a second after the last start";
    // Together 61 frames, just over one second, have now passed since the first start. Only 31 of
    // them follow the refused start, so a refusal must not restart the wait.
    Frames(31);
    motor.StartShoot(0.0f);
    EXPECT_TRUE(motor.isNowShooting);
}

TEST_F(GunMechanicsTest, OldCatalogueRecoilStrengthsMeanTheDefault) {
    CharacterMotor& motor = Holding({.id = "Pistol"});
    // The values 7, 15 and 30 are each replaced by 210, while 50 is kept as given.
    for (const float strength : {7.0f, 15.0f, 30.0f, 50.0f}) {
        GunInfo info;
        info.recoilStrength = strength;
        info.bulletType = BulletType::BlasterBullet;
        Gun(motor).SetGunInfo(info);
        EXPECT_FLOAT_EQ(Gun(motor).gunInfo()->recoilStrength, strength == 50.0f ? 50.0f : 210.0f);
        EXPECT_EQ(Gun(motor).bulletType, BulletType::BlasterBullet)
            << "the record's projectile kind is the weapon's";
    }
}

TEST_F(GunMechanicsTest, TheOwnersShotKicksTheFirstPersonViewUnlessTheGunHasNoRecoil) {
    CharacterMotor& motor = Holding({.id = "Pistol"});
    FPSCamera& camera = GameObject::Create("MainCamera").AddComponent<FPSCamera>();
    for (const bool useRecoil : {true, false}) {
        GunInfo info;
        info.useRecoil = useRecoil;
        Gun(motor).SetGunInfo(info);
        // Read anew for each case, because the first shot leaves the recoil target raised and only
        // the change made by this shot counts.
        const float before = camera.targetRecoilRot;
        ShootEvent(motor);
        EXPECT_EQ(camera.targetRecoilRot > before, useRecoil) << "recoil " << useRecoil;
    }
}

TEST_F(GunMechanicsTest, TheRocketLauncherSharesTheOwnersShot) {
    CharacterMotor& motor = Holding({.id = "RPG", .kind = WeaponSpec::Kind::RocketLauncher, .magazine = 1});
    auto& launcher = dynamic_cast<MiniRPG&>(Gun(motor));
    GameObject& rocket = GameObject::Create("MissileInBarrel");
    launcher.missileInBarrel = Ref<GameObject>(rocket);
    const std::vector<BaseBulletScript*> bullets = ShootEvent(motor);
    ASSERT_EQ(bullets.size(), 1u) << "the shared shot runs on every copy, here at once";
    EXPECT_LT(Vector3::Distance(bullets[0]->GetTransform().Position(), launcher.bulletPivots[0]->Position()),
              1e-3f);
    EXPECT_EQ(launcher.ammo(), 0);
    EXPECT_FALSE(rocket.ActiveSelf()) << "no rocket left in the barrel";
    // The single rocket is spent, so this event creates no projectile and starts the reload that
    // the next line checks.
    EXPECT_TRUE(ShootEvent(motor).empty());
    EXPECT_TRUE(launcher.isReloading);
}

/// Stands for an armed vehicle: records the shots its gun shares.
class SharingVehicle : public ComponentBase<SharingVehicle>, public IShootable {
public:
    std::vector<Vector3> shotsFrom;

    void StartShoot(float) override {}
    void StopShooting() override {}
    // Only the position is kept, since that is enough to tell which pivot a shot came from.
    void PushBulletForRPC(Vector3 pos, Vector3, float) override { shotsFrom.push_back(pos); }
};

TEST_F(GunMechanicsTest, AMountedGunSharesEachShotFromItsNextPivot) {
    const CharacterMotor& driver = Holding({.id = "Pistol"});
    SharingVehicle& vehicle = GameObject::Create("Jeep").AddComponent<SharingVehicle>();
    SyncShootGun& gun = GameObject::Create("CarMG").AddComponent<SyncShootGun>();
    std::vector<Vector3> pivots;
    for (const float x : {-0.5f, 0.5f}) {
        GameObject& pivot = GameObject::Create("Pivot");
        pivot.GetTransform().SetParent(&gun.GetTransform(), false);
        pivot.GetTransform().SetLocalPosition(Vector3{x, 0.0f, 1.0f});
        gun.bulletPivots.emplace_back(pivot.GetTransform());
        // World positions are recorded, to be compared exactly with the shared ones. That works
        // because the gun isn't moved afterwards.
        pivots.push_back(pivot.GetTransform().Position());
    }
    gun.shootType = ShootType::ByQueue;
    gun.SetAmmo(999);
    gun.shootRPCDelegate = Ref<IShootable>(vehicle);
    gun.PushBulletEvent();
    EXPECT_TRUE(vehicle.shotsFrom.empty()) << "a gun that is not this client's decides nothing";
    // The driver's view makes the gun count as this client's, and from here on its events are
    // shared.
    gun.parentNetworkView = Ref<NetView>(driver.GetComponent<NetView>());
    for (int shot = 0; shot < 3; ++shot) {
        gun.PushBulletEvent();
    }
    // The event before the view was set neither advanced the queue nor cost a round: the first
    // shared shot leaves pivot 0, and 999 less three shots is 996.
    EXPECT_EQ(vehicle.shotsFrom, (std::vector<Vector3>{pivots[0], pivots[1], pivots[0]}));
    EXPECT_EQ(gun.ammo(), 996);
}

} // namespace
} // namespace ruckus::test

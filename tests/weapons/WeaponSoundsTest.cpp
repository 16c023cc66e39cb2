/*
 * Checks which clips a weapon's sound source plays when its gun shoots, runs dry, reloads, strikes
 * or is put away, and when a grenade is thrown. The fixture writes sound files of known length,
 * and Holding gives a character one gun wired to them. The tests then raise the weapon's events
 * directly and compare the list of playing clips, or run enough frames for a clip to end.
 */
#include "LoadoutScene.h"

#include "character/AnimationsEventsHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavBytes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/ArmGrenade.h"
#include "weapons/BaseMeleeWeapon.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus::test {
namespace {

using Clips = std::vector<const AudioClip*>;

/// A character holding a gun whose sound source has a 0.3 s shot; the gun clicks dry with a
/// 0.05 s clip and reloads with a 0.2 s one.
class WeaponSoundsTest : public LoadoutScene {
protected:
    // The files must exist before Find looks them up by name.
    WeaponSoundsTest() {
        content.Write("sounds/Shot.wav", WavBytes(0.3));
        content.Write("sounds/Dry.wav", WavBytes(0.05));
        content.Write("sounds/Reload.wav", WavBytes(0.2));
        shot = AudioClip::Find("Shot");
        dry = AudioClip::Find("Dry");
        reload = AudioClip::Find("Reload");
    }

    // A frame runs before Gun is called because the loadout has to pick its current weapon first.
    // The sound source is added after that, so the weapon must cope with one that appears late.
    CharacterMotor& Holding(const WeaponSpec& spec, bool loopSound) {
        CharacterMotor& motor = Character({spec});
        Frames(1);
        BaseWeaponScript& weapon = Gun(motor);
        weapon.isLoopSound = loopSound;
        weapon.dryFireClip = dry;
        weapon.reloadSound = reload;
        AudioSource& source = weapon.GetGameObject().AddComponent<AudioSource>();
        source.clip = shot;
        source.spatialBlend = 1.0f;
        return motor;
    }
    // Dereferences the current weapon unchecked, so it is meant for characters that come from
    // Holding.
    static BaseWeaponScript& Gun(const CharacterMotor& motor) { return *Loadout(motor).CurrentWeapon; }
    static AudioSource& Sound(const CharacterMotor& motor) { return *Gun(motor).GetComponent<AudioSource>(); }

    // Held for the whole test, since the expected lists compare clips by address.
    std::shared_ptr<const AudioClip> shot;
    std::shared_ptr<const AudioClip> dry;
    std::shared_ptr<const AudioClip> reload;
};

TEST_F(WeaponSoundsTest, ASingleShotGunPlaysItsShotOncePerShot) {
    CharacterMotor& motor = Holding({.id = "Pistol"}, false);
    motor.PushBullet();
    motor.PushBullet();
    EXPECT_EQ(Sound(motor).PlayingClips(), (Clips{shot.get(), shot.get()})) << "the two shots overlap";
    // At 60 frames a second this is 0.33 s, just longer than the 0.3 s shot.
    Frames(20);
    EXPECT_FALSE(Sound(motor).IsPlaying());
}

TEST_F(WeaponSoundsTest, AnAutomaticGunLoopsItsShotWhileShootingAndStopsWithTheTrigger) {
    CharacterMotor& motor = Holding({.id = "AK47"}, true);
    BaseWeaponScript& gun = Gun(motor);
    gun.StartShooting(0.0f);
    // Five rounds 12 frames apart take 60 frames, about three times the clip's length, so a shot
    // that did not loop would have ended.
    for (int shotEvent = 0; shotEvent < 5; ++shotEvent) {
        motor.PushBullet();
        Frames(12);
    }
    EXPECT_EQ(Sound(motor).PlayingClips(), Clips{shot.get()}) << "one looping shot, no shot per round";
    EXPECT_TRUE(Sound(motor).loop);
    gun.StopShooting();
    EXPECT_FALSE(Sound(motor).IsPlaying());
}

TEST_F(WeaponSoundsTest, AReloadDuringABurstLetsTheLoopFinishItsPass) {
    CharacterMotor& motor = Holding({.id = "AK47", .magazine = 30}, true);
    BaseWeaponScript& gun = Gun(motor);
    gun.StartShooting(0.0f);
    motor.PushBullet();
    Frames(3);
    gun.Reload();
    Frames(1);
    ASSERT_TRUE(gun.isReloading);
    EXPECT_FALSE(Sound(motor).loop);
    EXPECT_TRUE(Sound(motor).IsPlaying()) << "the pass under way goes on";
    // With the 4 frames before, 22 have passed since the loop began, about 0.37 s, which is past
    // the end of its first 0.3 s pass.
    Frames(18);
    EXPECT_FALSE(Sound(motor).IsPlaying()) << "and ends with the clip";
}

struct DryFireRow {
    // Set in the magazine just before the shot; -1 stands for the state below empty.
    int ammo;
    /// An empty magazine reloads, and a reload lets the burst's loop finish its pass; a
    /// magazine below empty silences the burst at once and clicks dry.
    bool reloads;
};

class WeaponDryFireTest : public WeaponSoundsTest, public ::testing::WithParamInterface<DryFireRow> {};

TEST_P(WeaponDryFireTest, AShotWithNoRoundReloadsOrClicksDry) {
    CharacterMotor& motor = Holding({.id = "AK47"}, true);
    BaseWeaponScript& gun = Gun(motor);
    gun.StartShooting(0.0f);
    // Set after shooting has started, so the loop is already playing when the shot finds no round.
    gun.SetAmmo(GetParam().ammo);
    motor.PushBullet();
    // No frame runs after the shot. The reload row still has the loop's clip and no reload sound,
    // while the other row has the dry click alone, which shows that the loop was stopped.
    const Clips expected = GetParam().reloads ? Clips{shot.get()} : Clips{dry.get()};
    EXPECT_EQ(Sound(motor).PlayingClips(), expected);
    EXPECT_EQ(gun.isReloading, GetParam().reloads);
}

INSTANTIATE_TEST_SUITE_P(Magazines, WeaponDryFireTest,
                         ::testing::Values(DryFireRow{0, true}, DryFireRow{-1, false}));

TEST_F(WeaponSoundsTest, TheReloadAnimationPlaysTheReloadSound) {
    CharacterMotor& motor = Holding({.id = "Pistol", .magazine = 12}, false);
    AnimationsEventsHandler& events = motor.GetGameObject().AddComponent<AnimationsEventsHandler>();
    // The sound comes from the animation's event and not from the reload itself, so no reload is
    // started here.
    events.PlayReloadSound();
    EXPECT_EQ(Sound(motor).PlayingClips(), Clips{reload.get()});
}

TEST_F(WeaponSoundsTest, HidingTheGunOrThrowingAGrenadeSilencesIt) {
    CharacterMotor& motor = Holding({.id = "AK47"}, true);
    BaseWeaponScript& gun = Gun(motor);
    gun.StartShooting(0.0f);
    gun.OnPlyerThrowGrenade();
    EXPECT_FALSE(Sound(motor).IsPlaying());
    // Shooting starts again so that hiding the gun has a loop to silence.
    gun.StartShooting(0.0f);
    gun.Show(false);
    EXPECT_FALSE(Sound(motor).IsPlaying());
}

TEST_F(WeaponSoundsTest, ASharedShotStartsTheShotSoundUnlessItPlays) {
    CharacterMotor& motor = Holding({.id = "CarMG"}, false);
    BaseWeaponScript& gun = Gun(motor);
    gun.ShootFromRPC(Vector3{0, 1, 1}, Vector3::Zero, 0.0f);
    // Comes while the first shot still plays, so it adds no second entry, unlike two PushBullet
    // calls on a single-shot gun.
    gun.ShootFromRPC(Vector3{0, 1, 1}, Vector3::Zero, 0.0f);
    EXPECT_EQ(Sound(motor).PlayingClips(), Clips{shot.get()});
}

TEST_F(WeaponSoundsTest, AMeleeStrikePlaysTheShootSound) {
    CharacterMotor& motor = Holding({.id = "Knife", .kind = WeaponSpec::Kind::Melee}, false);
    auto* knife = dynamic_cast<BaseMeleeWeapon*>(&Gun(motor));
    // Stops here if the spec built another kind of weapon, since the pointer is used next.
    ASSERT_NE(knife, nullptr);
    knife->ApplyDamege();
    EXPECT_EQ(Sound(motor).PlayingClips(), Clips{shot.get()}) << "a strike into thin air is heard too";
}

TEST_F(WeaponSoundsTest, AThrownGrenadeBeepsOnItsSoundSource) {
    content.Write("sounds/Beep.wav", WavBytes(0.05));
    GameObject& object = GameObject::Create("Grenade");
    object.AddComponent<Rigidbody>();
    object.AddComponent<SphereCollider>();
    ArmGrenade& grenade = object.AddComponent<ArmGrenade>();
    AudioSource& beep = object.AddComponent<AudioSource>();
    // The clip is in place before Throw because the first beep is checked with no frame in
    // between.
    beep.clip = AudioClip::Find("Beep");
    grenade.Throw(0.0f, 0.0f);
    EXPECT_TRUE(beep.IsPlaying()) << "the first beep comes with the throw";
    Frames(6);
    EXPECT_FALSE(beep.IsPlaying());
    // 13 frames after the throw is about 0.22 s: the second beep began at 0.2 s and its 0.05 s
    // clip is still playing.
    Frames(7);
    EXPECT_TRUE(beep.IsPlaying()) << "the second beep, 0.2 s after the throw";
}

} // namespace
} // namespace ruckus::test

/*
 * Drops pickups on a player and checks which ones are taken, what they change and which clip is
 * heard. Player builds the character with its loadout, capsule and sound source, Drop puts a
 * trigger box inside that capsule, and a few frames let the overlap be noticed. The first test
 * runs a table of cases, each on a fresh character, and the second listens to the events that feed
 * the displays.
 */
#include "weapons/LoadoutScene.h"

#include "character/DamageReciver2.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavBytes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ruckus::test {
namespace {

/// The local player standing on a floor with a pistol, a knife and a flame thrower, its pickup
/// and heart clips on its own sound source; pickups are trigger boxes dropped on it.
class PickupsOnTheCharacter : public LoadoutScene {
protected:
    PickupsOnTheCharacter() {
        // The clips are written before Player looks them up by name with AudioClip::Find.
        content.Write("sounds/Chime.wav", WavBytes(0.3));
        content.Write("sounds/Heart.wav", WavBytes(0.4));
        GameObject& floor = GameObject::Create("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at height 0, where the player
        // stands.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({50.0f, 1.0f, 50.0f});
    }

    CharacterMotor& Player(GameMode mode) {
        SetMode(mode);
        CharacterMotor& motor = Character({{.id = "Pistol", .magazine = 12},
                                           {.id = "Knife", .kind = WeaponSpec::Kind::Melee},
                                           {.id = "Spas"}},
                                          [](PlayerWeaponManager& loadout) {
                                              // Small limits that a case can reach. The counts
                                              // start full, as the frag case at capacity shows: it
                                              // sets nothing up and still expects 3.
                                              loadout.MAX_GRENADES = 3;
                                              loadout.MAX_SMOKE_GRENADES = 2;
                                              loadout.MAX_MOLOTOV_GRENADES = 2;
                                          });
        CharacterController& capsule = motor.GetGameObject().AddComponent<CharacterController>();
        // Lifts the capsule to a centre 1 above the feet, the same height at which Drop places a
        // pickup, so the two overlap from the start.
        capsule.SetCenter({0.0f, 1.0f, 0.0f});
        motor.characterController = Ref<CharacterController>(capsule);
        motor.GetGameObject().AddComponent<DamageReciver2>();
        motor.bonusSounds.ammo = AudioClip::Find("Chime");
        motor.bonusSounds.lifeHeart = AudioClip::Find("Heart");
        motor.BonusAudioSource = Ref<AudioSource>(motor.GetGameObject().AddComponent<AudioSource>());
        Frames(3);
        return motor;
    }

    /// A pickup as the bonus spawner and the loot boxes place them, on the player's chest.
    GameObject& Drop(const std::string& tag, const std::string& name, const CharacterMotor& motor) {
        GameObject& pickup = GameObject::Create(name);
        pickup.SetTag(tag);
        pickup.GetTransform().SetPosition(motor.GetTransform().Position() + Vector3{0.0f, 1.0f, 0.0f});
        // As a trigger the box reports the overlap instead of pushing against the capsule.
        pickup.AddComponent<BoxCollider>().SetTrigger(true);
        return pickup;
    }

    // Lists what is playing at this moment, so it has to be called soon after the pickup, before
    // the clip runs out.
    static std::vector<std::string> Heard(const CharacterMotor& motor) {
        std::vector<std::string> names;
        for (const AudioClip* clip : motor.BonusAudioSource->PlayingClips()) {
            names.push_back(clip->Name());
        }
        return names;
    }
};

struct PickupCase {
    std::string label;
    std::string tag;
    /// The pickup's object name: a loot gun names its weapon.
    std::string name;
    /// The weapon in hand when it is touched.
    std::string held;
    /// Runs on the player before the pickup drops.
    std::function<void(CharacterMotor&)> before;
    bool taken;
    /// The clip heard when it is taken.
    std::string clip;
    // May be left empty when the taken flag and the sound say enough.
    std::function<void(const CharacterMotor&)> check;
};

// Hands out a mutable loadout from a const motor, so the setup steps and the checks can share it.
PlayerWeaponManager& Grenades(const CharacterMotor& motor) {
    return *motor.GetComponent<PlayerWeaponManager>();
}

TEST_F(PickupsOnTheCharacter, EveryKindIsTakenOrLeftAsTheLoadoutAndHealthAllow) {
    const auto nothing = [](CharacterMotor&) {};
    // Worked numbers: the pistol goes from its magazine of 12 to 18, so the box adds 6; a frag
    // count of 1 becomes 2 and a smoke count of 0 becomes 1. After 30 damage the heart brings
    // health to 60. The loot gun carries the name of the third weapon, hence index 2 in its check.
    const std::vector<PickupCase> cases{
        {"ammunition for a gun", "Ammo", "AmmoBonus", "Pistol", nothing, true, "Chime",
         [](const CharacterMotor& m) { EXPECT_EQ(Loadout(m).CurrentWeapon->ammo(), 18); }},
        {"ammunition for a blade", "Ammo", "AmmoBonus", "Knife", nothing, false, "", {}},
        {"a frag grenade", "Grenade", "GrenadeLoot", "Pistol",
         [](CharacterMotor& m) { Grenades(m).grenadesCount = 1; }, true, "Chime",
         [](const CharacterMotor& m) { EXPECT_EQ(Grenades(m).grenadesCount, 2); }},
        {"a frag grenade at capacity", "Grenade", "GrenadeLoot", "Pistol", nothing, false, "",
         [](const CharacterMotor& m) { EXPECT_EQ(Grenades(m).grenadesCount, 3); }},
        {"a smoke grenade", "SmokeGrenade", "SmokeGrenadeBonus", "Pistol",
         [](CharacterMotor& m) { Grenades(m).smokeGrenadesCount = 0; }, true, "Chime",
         [](const CharacterMotor& m) { EXPECT_EQ(Grenades(m).smokeGrenadesCount, 1); }},
        {"a molotov at capacity", "MolotovGrenade", "MolotovGrenadeBonus", "Pistol",
         [](CharacterMotor& m) { Grenades(m).molotovGrenadesCount = 2; }, false, "",
         [](const CharacterMotor& m) { EXPECT_EQ(Grenades(m).molotovGrenadesCount, 2); }},
        {"a heart when hurt", "Life", "HeartBonus", "Pistol",
         [](CharacterMotor& m) { m.ApplyDamage(30.0f, -1); }, true, "Heart",
         [](const CharacterMotor& m) { EXPECT_FLOAT_EQ(m.HP(), 60.0f); }},
        {"a heart at full health", "Life", "HeartBonus", "Pistol", nothing, false, "", {}},
        {"a loot gun", "LootGun", "Spas", "Pistol", nothing, true, "Chime",
         [](const CharacterMotor& m) { EXPECT_TRUE(Loadout(m).AllPlayerGuns()[2]->isActiveBattleRoyale); }},
    };
    for (const PickupCase& pickupCase : cases) {
        SCOPED_TRACE(pickupCase.label);
        CharacterMotor& motor = Player(GameMode::PvPsandbox);
        Loadout(motor).SelectWeapon(pickupCase.held);
        Frames(1);
        pickupCase.before(motor);
        Frames(40);
        // The Ref turns null once the object is destroyed, which is how the test sees that the
        // pickup was taken.
        Ref<GameObject> pickup(Drop(pickupCase.tag, pickupCase.name, motor));
        Frames(3);
        EXPECT_EQ(!pickup, pickupCase.taken);
        // Compares the whole list, so a refused pickup must stay silent and a taken one must play
        // its clip exactly once.
        EXPECT_EQ(Heard(motor),
                  pickupCase.taken ? std::vector<std::string>{pickupCase.clip} : std::vector<std::string>{});
        // Calling an empty std::function would throw, and two of the cases have no check.
        if (pickupCase.check) {
            pickupCase.check(motor);
        }
        // Player and leftover pickup both go before the next case, or the next character, built on
        // the same spot, would meet them.
        Object::Destroy(motor.GetGameObject());
        if (pickup) {
            Object::Destroy(*pickup);
        }
        Frames(1);
    }
}

TEST_F(PickupsOnTheCharacter, TheAmmunitionTakenReachesTheDisplays) {
    CharacterMotor& motor = Player(GameMode::PvPsandbox);
    std::vector<int> shown;
    // Subscribed after Player has returned, so events raised while the loadout was being built are
    // not recorded.
    const Subscription ammo = BaseWeaponScript::LocalAmmoChanged().Add(
        [&](const BaseWeaponScript& weapon) { shown.push_back(weapon.ammo()); });
    std::vector<int> grenades;
    const Subscription counts = PlayerWeaponManager::LocalGrenadesChanged().Add(
        [&](const PlayerWeaponManager& loadout) { grenades.push_back(loadout.smokeGrenadesCount); });
    // Makes room for the smoke grenade. Writing the field raises no event: the list below holds
    // only the 1 from the pickup, not this 0.
    Grenades(motor).smokeGrenadesCount = 0;
    Drop("Ammo", "AmmoBonus", motor);
    Drop("SmokeGrenade", "SmokeGrenadeBonus", motor);
    Frames(3);
    EXPECT_EQ(shown, std::vector<int>{18});
    EXPECT_EQ(grenades, std::vector<int>{1});
}

} // namespace
} // namespace ruckus::test

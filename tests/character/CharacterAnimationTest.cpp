/*
 * Runs a character with the shipped animator controller and checks that animation and weapon logic
 * drive each other. Firing starts the attack clip, an event in that clip lets the weapon shoot,
 * and the reload and throw clips finish their actions in the same manner. A test therefore gives a
 * command, checks the animator's state at once, and runs frames until the clip has reached the
 * moment that matters. Other tests call the animation component directly to check the rules for
 * releasing fire, for death, respawn and pause.
 */
#include "../weapons/LoadoutScene.h"

#include "character/AnimationsEventsHandler.h"
#include "character/CharacterAnimation.h"
#include "economy/StorageController.h"
#include "platform/anim/Animator.h"
#include "platform/content/Resources.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace ruckus::test {
namespace {

/// The animated body of the shipped character: its model's animator with the real controller and
/// the event handler, written as a template of its own so it can go onto a test character.
std::string BodyTemplate() {
    std::ifstream file(std::filesystem::path(RUCKUS_SOURCE_DIR) /
                       "content/templates/Characters/Rooster.json");
    const nlohmann::json character = nlohmann::json::parse(file);
    nlohmann::json body = {{"name", "Model"}, {"components", nlohmann::json::array()}};
    for (const nlohmann::json& child : character["children"]) {
        // Looks for the one child that carries the animated model; the character's other children
        // are not needed.
        if (child["name"] != "Model") {
            continue;
        }
        for (const nlohmann::json& component : child["components"]) {
            // Takes over the animator with its settings from the shipped template, so the test
            // follows changes to that file. Other components of the model are left out.
            if (component["type"] == "Animator") {
                body["components"].push_back(component);
            }
        }
    }
    body["components"].push_back({{"type", "AnimationsEventsHandler"}});
    return body.dump();
}

class CharacterAnimationTest : public LoadoutScene {
protected:
    // Written when the fixture is built, so the template exists before Gunman loads it under the
    // name Test/Body.
    CharacterAnimationTest() { content.Write("templates/Test/Body.json", BodyTemplate()); }

    /// A character holding a pistol of 50 rounds, animated by the shipped controller.
    CharacterMotor& Gunman() {
        // The game mode is set before the character is created.
        SetMode(GameMode::PvPsandbox);
        CharacterMotor& motor = Character({{.id = "Pistol"}}, [](PlayerWeaponManager& loadout) {
            const GameObject* body = Resources::Load("Test/Body");
            // ASSERT needs a function that returns nothing, so it works inside this callback but
            // would not compile in Gunman itself. A failure leaves the callback and not the test.
            ASSERT_NE(body, nullptr);
            // The body becomes a child of the character before CharacterAnimation is added below,
            // so its animator is there when that component arrives.
            Object::Instantiate(*body, &loadout.GetTransform());
            // A bare object stands in for the hand from which grenades are thrown. The pivot and
            // the two grenades are needed by the throw test.
            GameObject& hand = GameObject::Create("GrenadePivot");
            hand.GetTransform().SetParent(&loadout.GetTransform(), false);
            hand.GetTransform().SetLocalPosition(Vector3{0.3f, 1.5f, 0.3f});
            loadout.GetComponent<CharacterMotor>()->grenagePivot = Ref<Transform>(hand.GetTransform());
            loadout.grenadesCount = 2;
            loadout.GetGameObject().AddComponent<CharacterAnimation>();
        });
        // Past the gun's shoot interval since the game's start.
        Frames(60);
        return motor;
    }

    // Dereferences without a check, so it is meant for characters made by Gunman, which adds the
    // component.
    static CharacterAnimation& Animation(const CharacterMotor& motor) {
        return *motor.GetComponent<CharacterAnimation>();
    }
    static Animator& AnimatorOf(const CharacterMotor& motor) { return *Animation(motor).animator; }
    static BaseWeaponScript& Gun(const CharacterMotor& motor) { return *Loadout(motor).CurrentWeapon; }
};

TEST_F(CharacterAnimationTest, FireStartsTheAttackClipWhoseShootEventFires) {
    CharacterMotor& motor = Gunman();
    ASSERT_EQ(Gun(motor).ammo(), 50);
    motor.StartShoot(0.0f);
    EXPECT_TRUE(AnimatorOf(motor).IsInState("TopMovement.Attack"));
    EXPECT_TRUE(Animation(motor).IsInAttackMode());
    // After 4 frames the clip is still before its shoot event, and after 10 it is past it. The two
    // checks enclose the moment of the shot without naming the exact frame.
    Frames(4);
    EXPECT_EQ(Gun(motor).ammo(), 50) << "the shot comes at the clip's event, not at the press";
    Frames(6);
    EXPECT_EQ(Gun(motor).ammo(), 49);
    EXPECT_FALSE(LiveBullets().empty());
}

TEST_F(CharacterAnimationTest, TheReloadClipRefillsAtItsEnd) {
    CharacterMotor& motor = Gunman();
    // A magazine that is partly full shows that the reload brings the count up to 50 and that the
    // 3 rounds stay unchanged until the clip ends.
    Gun(motor).SetAmmo(3);
    Gun(motor).Reload();
    EXPECT_TRUE(AnimatorOf(motor).IsInState("TopMovement.Reload"));
    // The clip ends between frame 60 and frame 72: the gun is still reloading at the first check
    // and full at the second.
    Frames(60);
    EXPECT_TRUE(Gun(motor).isReloading);
    EXPECT_EQ(Gun(motor).ammo(), 3);
    Frames(12);
    EXPECT_FALSE(Gun(motor).isReloading);
    EXPECT_EQ(Gun(motor).ammo(), 50);
}

TEST_F(CharacterAnimationTest, AnEmptyMagazineReloadsAndHeldFireResumes) {
    CharacterMotor& motor = Gunman();
    Gun(motor).SetAmmo(0);
    motor.StartShoot(0.0f);
    // The attack clip has to reach its shoot event first. There the weapon finds no rounds and
    // starts the reload, so the reload does not begin with the button press.
    Frames(10);
    EXPECT_TRUE(Gun(motor).isReloading) << "the shoot event with no rounds starts the reload";
    Frames(90);
    EXPECT_FALSE(Gun(motor).isReloading);
    // The reload fills the magazine to 50 and the resumed fire takes one, which gives 49. A count
    // of 50 would mean that the held button was forgotten.
    EXPECT_EQ(Gun(motor).ammo(), 49) << "refilled, and the held button fired again";
}

TEST_F(CharacterAnimationTest, ReleasingFireDuringTheReloadDoesNotResume) {
    CharacterMotor& motor = Gunman();
    Gun(motor).SetAmmo(0);
    motor.StartShoot(0.0f);
    Frames(10);
    // Fire is released after the reload has begun. The reload still runs to its end, but the count
    // stays at 50 because no shot follows.
    motor.StopShooting();
    EXPECT_FALSE(Animation(motor).IsInAttackMode());
    Frames(90);
    EXPECT_EQ(Gun(motor).ammo(), 50);
    EXPECT_TRUE(AnimatorOf(motor).IsInState("TopMovement.Idle"));
}

// One row of the release rules. The five flags after the name describe the gun and the player; the
// rest are the results expected after the two ways an attack can end.
struct ReleaseCase {
    const char* name;
    bool loops;
    bool hasCycle;
    bool reloading;
    bool autoShoot;
    bool stillShooting;
    /// After UnShoot.
    bool unShootAttack;
    const char* unShootState;
    /// After ShootCycleEnded (from the attack state with IsAttack set).
    bool cycleAttack;
    const char* cycleState;
};

class CharacterAnimationReleaseTest : public CharacterAnimationTest,
                                      public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(CharacterAnimationReleaseTest, UnShootAndCycleEnd) {
    const ReleaseCase& c = GetParam();
    CharacterMotor& motor = Gunman();
    BaseWeaponScript& gun = Gun(motor);
    CharacterAnimation& animation = Animation(motor);
    // This setting is static and not part of the character, so each case writes it, whether on or
    // off.
    StorageController::SetAutoshootEnabled(c.autoShoot);
    gun.isLoopShooting = c.loops;
    gun.hasShootCycle = c.hasCycle;
    gun.isReloading = c.reloading;
    // Set directly, without StartShoot, so that no clip event or input changes the combination
    // under test.
    motor.isNowShooting = c.stillShooting;

    // Shoot puts the character into the attack first, which gives both calls the same starting
    // point. It is repeated below because UnShoot may already have ended the attack.
    animation.Shoot();
    animation.UnShoot();
    EXPECT_EQ(animation.IsInAttackMode(), c.unShootAttack);
    EXPECT_TRUE(AnimatorOf(motor).IsInState(c.unShootState)) << AnimatorOf(motor).CurrentState(1).fullPath;

    animation.Shoot();
    animation.ShootCycleEnded();
    EXPECT_EQ(animation.IsInAttackMode(), c.cycleAttack);
    EXPECT_TRUE(AnimatorOf(motor).IsInState(c.cycleState)) << AnimatorOf(motor).CurrentState(1).fullPath;
}

constexpr const char* kAttack = "TopMovement.Attack";
constexpr const char* kIdle = "TopMovement.Idle";

// Attack flag and animator state are listed separately because they can differ.
// LoopWithCycleClearsOnly drops the flag while the animator stays in the attack state. In
// LoopWithoutCycleGoesIdle, UnShoot leads to idle, but the end of a cycle just clears the flag.
// With autoshoot on and the player still shooting, both calls leave the attack running.
INSTANTIATE_TEST_SUITE_P(Rules, CharacterAnimationReleaseTest,
                         ::testing::Values(ReleaseCase{"SingleShotGunKeepsItsAttack", false, true, false,
                                                       false, false, true, kAttack, false, kIdle},
                                           ReleaseCase{"LoopWithoutCycleGoesIdle", true, false, false, false,
                                                       false, false, kIdle, false, kAttack},
                                           ReleaseCase{"LoopWithCycleClearsOnly", true, true, false, false,
                                                       false, false, kAttack, false, kAttack},
                                           ReleaseCase{"ReloadingClears", false, true, true, false, false,
                                                       false, kAttack, false, kIdle},
                                           ReleaseCase{"AutoShootStillShootingGoesOn", false, true, false,
                                                       true, true, true, kAttack, true, kAttack},
                                           ReleaseCase{"AutoShootReleasedGoesIdle", true, true, false, true,
                                                       false, false, kAttack, false, kIdle}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CharacterAnimationTest, DeathAndRespawnSetTheDeathLayer) {
    CharacterMotor& motor = Gunman();
    CharacterAnimation& animation = Animation(motor);
    Animator& animator = AnimatorOf(motor);
    // The body is lifted by 0.4 beforehand, so the check below shows that dying sets its height
    // back to 0.
    animator.GetTransform().SetLocalPosition(Vector3{0.0f, 0.4f, 0.0f});
    animation.Shoot();

    animation.OnDie();
    EXPECT_FALSE(animation.IsInAttackMode());
    EXPECT_TRUE(animator.GetBool("Death_b"));
    EXPECT_TRUE(animator.IsInState("Death.Death"));
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().y, 0.0f);

    // The attack is started again while dead, so OnRespawn has an attack to clear as well as the
    // death pose.
    animation.Shoot();
    animation.OnRespawn();
    EXPECT_FALSE(animation.IsInAttackMode());
    EXPECT_FALSE(animator.GetBool("Death_b"));
    EXPECT_TRUE(animator.IsInState("Death.Alive"));
}

TEST_F(CharacterAnimationTest, PauseStopsTheAttackAndPlayAgainBringsBackTheLivingPose) {
    CharacterMotor& motor = Gunman();
    motor.StartShoot(0.0f);
    ASSERT_TRUE(Animation(motor).IsInAttackMode());
    motor.EnterPauseMode();
    EXPECT_FALSE(Animation(motor).IsInAttackMode());
    EXPECT_TRUE(AnimatorOf(motor).IsInState("TopMovement.Idle"));

    // Sets the death pose on the animation alone, without killing the character, so leaving the
    // pause is what has to bring back the living pose.
    Animation(motor).OnDie();
    motor.OutFromPauseMode();
    EXPECT_FALSE(AnimatorOf(motor).GetBool("Death_b"));
    EXPECT_TRUE(AnimatorOf(motor).IsInState("Death.Alive"));
}

TEST_F(CharacterAnimationTest, TheCharactersDeathPlaysTheDeathClip) {
    CharacterMotor& motor = Gunman();
    // Goes through the character's damage instead of calling OnDie, which tests the link between
    // the two.
    motor.ApplyDamage(1000.0f, 0);
    Frames(1);
    EXPECT_TRUE(AnimatorOf(motor).GetBool("Death_b"));
    EXPECT_TRUE(AnimatorOf(motor).IsInState("Death.Death"));
}

TEST_F(CharacterAnimationTest, TheAnimatorFollowsTheHeldWeaponAndTheRunDirection) {
    CharacterMotor& motor = Gunman();
    EXPECT_FLOAT_EQ(AnimatorOf(motor).GetFloat("WeaponIndex"), Loadout(motor).WeaponIndexForAnimator());
    // Uses an index set by hand to show that the value reaches the animator at once, without a
    // frame in between.
    Animation(motor).SetGunIndex(3.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(motor).GetFloat("WeaponIndex"), 3.0f);
    motor.moveNormalDir = Vector2{0.0f, -1.0f};
    Frames(1);
    // The speed value is 0 for full backward movement, so it carries the direction and a 0 does
    // not mean standing still.
    EXPECT_FLOAT_EQ(AnimatorOf(motor).GetFloat("Speed_f"), 0.0f) << "running backwards";
}

TEST_F(CharacterAnimationTest, TheThrowClipLetsTheGrenadeGo) {
    CharacterMotor& motor = Gunman();
    const int frags = Loadout(motor).grenadesCount;
    // Without a grenade in stock, a count that drops by one could not be expected.
    ASSERT_GT(frags, 0);
    motor.ThrowGrenade(static_cast<int>(BulletType::Grenade));
    Frames(1);
    EXPECT_TRUE(AnimatorOf(motor).IsInState("Throw.GrenadeThrow"));
    // The throw clip is already playing after one frame, but the count is checked after 30 more,
    // when the clip has let the grenade go.
    Frames(30);
    EXPECT_EQ(Loadout(motor).grenadesCount, frags - 1);
}

} // namespace
} // namespace ruckus::test

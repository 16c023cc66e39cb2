/*
 * Drives a melee weapon through its character and records which strikes reach a box in front of
 * the blade. Knifeman equips and aims the knife, Target places a box whose HitLog stores each
 * damage call, and ApplyMeleeAttack performs the strike. One test lets an animation event trigger
 * that call through MeleeEventForwarder, while the others call it directly to check reach and
 * hiding. Knifeman has to come first, because Target assumes the blade position it sets up.
 */
#include "LoadoutScene.h"

#include "character/DamageReciver2.h"
#include "character/IDestroyable.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentType.h"
#include "platform/net/NetView.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/BaseMeleeWeapon.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ruckus::test {
namespace {

/// A damageable thing that remembers every hit: (damage, attacker id).
class HitLog : public ComponentBase<HitLog>, public IDestroyable {
public:
    std::vector<std::pair<float, int>> hits;

    void ApplyDamage(float val, int fromWhom) override { hits.emplace_back(val, fromWhom); }
    void ApplyHeal(float) override {}
};

/// Stands for the character's animation-event component: forwards the attack clip's melee event.
class MeleeEventForwarder : public ComponentBase<MeleeEventForwarder> {
public:
    CharacterMotor* motor = nullptr;

    void MeleeAttackEvent() { motor->ApplyMeleeAttack(); }
};

// The name given here has to equal the function string of the animation event, since the event
// refers to its method by text.
const ComponentType<MeleeEventForwarder> forwarderType{
    "MeleeTestEventForwarder", {}, {Method("MeleeAttackEvent", &MeleeEventForwarder::MeleeAttackEvent)}};

/// Idle, and an attack of 0.6 s whose strike lands 0.3 s in.
AnimatorController AttackController() {
    AnimationEvent strike;
    strike.function = "MeleeAttackEvent";
    strike.time = 0.3f;
    AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}, {}};
    AnimatorState attack{"Attack", 0.6f, false, 1.0f, {strike}, {}};
    attack.transitions.push_back({"Idle", {}, true, 1.0f, 0.0f});
    AnimatorController controller;
    controller.layers = {{"TopMovement", "Idle", {idle, attack}}};
    return controller;
}

class MeleeTest : public LoadoutScene {
protected:
    /// A character holding a knife whose blade points straight ahead (+z) from (0.3, 1.3, 1.3).
    CharacterMotor& Knifeman() {
        SetMode(GameMode::PvPsandbox);
        CharacterMotor& motor = Character({{.id = "Knife", .kind = WeaponSpec::Kind::Melee}});
        Frames(1);
        // The cast to a reference throws std::bad_cast if the loadout holds another kind of
        // weapon, so a wrong setup ends the test here.
        auto& knife = dynamic_cast<BaseMeleeWeapon&>(*Loadout(motor).CurrentWeapon);
        knife.damagePerHit = 25.0f;
        Loadout(motor).bulletTargetPoint = Vector3{0.3f, 1.3f, 100.0f};
        return motor;
    }

    /// A box whose near face is distance ahead of the blade, with a receiver.
    HitLog& Target(float distance) {
        GameObject& box = GameObject::Create("Target");
        // The box is one unit deep, so its centre lies half a unit behind the near face: distance
        // 1.0 gives a centre at z 2.8 and a face at 2.3.
        box.GetTransform().SetPosition(Vector3{0.3f, 1.3f, 1.3f + distance + 0.5f});
        box.AddComponent<BoxCollider>().SetSize(Vector3::One);
        box.AddComponent<DamageReciver2>();
        HitLog& log = box.AddComponent<HitLog>();
        Frames(1);
        return log;
    }
};

TEST_F(MeleeTest, StrikesAtTheAttackAnimationsEvent) {
    CharacterMotor& motor = Knifeman();
    HitLog& target = Target(1.0f);
    Animator& animator = motor.GetGameObject().AddComponent<Animator>();
    animator.SetController(AttackController());
    motor.GetGameObject().AddComponent<MeleeEventForwarder>().motor = &motor;
    animator.Play("TopMovement.Attack");
    // At 60 frames a second the checks fall at 0.25 s, about 0.42 s and about 0.92 s: before the
    // strike, after it, and past the clip's end.
    Frames(15);
    EXPECT_TRUE(target.hits.empty()) << "a quarter second into the swing the blade has not struck";
    Frames(10);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0].first, 25.0f);
    EXPECT_EQ(target.hits[0].second, motor.GetComponent<NetView>()->ViewId());
    Frames(30);
    EXPECT_EQ(target.hits.size(), 1u) << "one strike per swing";
}

TEST_F(MeleeTest, ReachesOnlyOnePointFourUnits) {
    CharacterMotor& motor = Knifeman();
    HitLog& near = Target(1.3f);
    motor.ApplyMeleeAttack();
    EXPECT_EQ(near.hits.size(), 1u);
    // The near box spans 1.3 to 2.3 units ahead and would overlap the far one, so it has to go
    // first. The reference near must not be used after this.
    Object::Destroy(near.GetGameObject());
    HitLog& far = Target(1.5f);
    motor.ApplyMeleeAttack();
    EXPECT_TRUE(far.hits.empty());
}

TEST_F(MeleeTest, AHiddenWeaponDoesNotStrike) {
    CharacterMotor& motor = Knifeman();
    HitLog& target = Target(1.0f);
    Loadout(motor).HideCurrentGun(true);
    motor.ApplyMeleeAttack();
    EXPECT_TRUE(target.hits.empty());
    // Showing the weapon again and hitting the same box proves that the earlier miss came from
    // hiding, not from range or aim.
    Loadout(motor).HideCurrentGun(false);
    motor.ApplyMeleeAttack();
    EXPECT_EQ(target.hits.size(), 1u);
}

} // namespace
} // namespace ruckus::test

/*
 * Walks a character in and out of a damaging trigger volume and reads its health and the zone's
 * target list after a counted number of physics steps. The pit stands 10 units from where the
 * character starts, so nothing is hurt until a test calls PlaceAt, and the trigger notices the
 * move only in the steps that follow. One damage period of 1 s is 50 steps of 0.02 s.
 */
#include "modes/DamageZome.h"

#include "character/CharacterScene.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

/// Frames of one physics step each.
constexpr float kStep = 0.02f;

class DamageZone : public CharacterScene {
protected:
    DamageZone() {
        Floor();
        zone.damagePeriod = 1.0f;
        zone.damageVal = 10.0f;
    }

    void Steps(int count) { Frames(count, kStep); }

    DamageZome& zone = Trigger("FirePit", {10.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f}).AddComponent<DamageZome>();
    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
};

// Counted from the placement, step 2 shows the first hit, step 47 (0.94 s) is still inside the
// period, step 57 (1.14 s) shows the second hit and step 107 (2.14 s) the third.
TEST_F(DamageZone, HurtsAtOnceAndThenOncePerPeriod) {
    Steps(5);
    motor.PlaceAt({10.0f, 0.1f, 0.0f});
    Steps(2);
    EXPECT_FLOAT_EQ(motor.HP(), 60.0f);
    Steps(45);
    EXPECT_FLOAT_EQ(motor.HP(), 60.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(motor.HP(), 50.0f);
    Steps(50);
    EXPECT_FLOAT_EQ(motor.HP(), 40.0f);
}

TEST_F(DamageZone, LeavingAndEnteringAgainHurtsAtOnce) {
    motor.PlaceAt({10.0f, 0.1f, 0.0f});
    Steps(3);
    ASSERT_FLOAT_EQ(motor.HP(), 60.0f);
    motor.PlaceAt({0.0f, 0.1f, 0.0f});
    // Only a few steps pass between the two visits, far less than a period, so the second hit
    // shows that leaving drops the target together with its waiting time.
    Steps(3);
    EXPECT_TRUE(zone.targets.empty());

    motor.PlaceAt({10.0f, 0.1f, 0.0f});
    Steps(3);
    EXPECT_FLOAT_EQ(motor.HP(), 50.0f);
    EXPECT_EQ(zone.targets.size(), 1u);
}

TEST_F(DamageZone, AKillingHitThatTakesTheCharacterOutOfTheWorldHurtsOnce) {
    zone.damageVal = 100.0f;
    int deaths = 0;
    const Subscription crash = motor.PlayerCrashed.Add([&deaths](CharacterMotor&) { ++deaths; });
    motor.PlaceAt({10.0f, 0.1f, 0.0f});
    // Two whole periods, so a character still listed after its death would be hit again.
    Steps(100);

    EXPECT_FLOAT_EQ(motor.HP(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(zone.targets.empty());
}

TEST_F(DamageZone, ObjectsWithoutAReceiverAreNotListed) {
    GameObject& crate = Box("Crate", {10.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    Steps(3);
    EXPECT_TRUE(zone.targets.empty());
    Object::Destroy(crate);
    Steps(1);
}

TEST_F(DamageZone, AReceiverThatIsDestroyedInsideIsForgotten) {
    motor.PlaceAt({10.0f, 0.1f, 0.0f});
    Steps(3);
    // Only the receiver goes; the character stays in the volume. The 60 steps after it last 1.2 s
    // and cross a period, so a hit would show in its health.
    Object::Destroy(*motor.GetComponent<DamageReciver2>());
    Steps(60);
    EXPECT_FLOAT_EQ(motor.HP(), 60.0f);
    GameObject& other = Character({10.0f, 0.1f, 1.0f}, "Hen").GetGameObject();
    Steps(3);
    EXPECT_EQ(zone.targets.size(), 1u);
    EXPECT_EQ(zone.targets[0].damageReciver.Get(), other.GetComponent<DamageReciver2>());
}

} // namespace
} // namespace ruckus

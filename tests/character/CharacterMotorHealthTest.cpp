/*
 * Tests hit points, hunger, score counters and the life pickup of a character that starts with 70
 * hit points. Damage goes through ApplyDamage, which records the attacker, lowers the hit points
 * and raises PlayerCrashed at zero; the fixture counts those events in deaths. Hunger and
 * starvation advance with frame time, so these tests step quarter-second frames, while most others
 * call the motor directly and read the result at once.
 */
#include "CharacterScene.h"

#include "hud/HipPointsWidget.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ruckus {
namespace {

class CharacterHealth : public CharacterScene {
protected:
    CharacterHealth() {
        crashes = motor.PlayerCrashed.Add([this](CharacterMotor&) { ++deaths; });
    }

    /// A health widget with infinite food switched off.
    void HungerOn() { GameObject::Create("HUD").AddComponent<HipPointsWidget>().infiniteFood = false; }

    // The floor must stay declared before motor: members are initialized in this order, and
    // Started already steps three frames while motor is being initialized, which would drop the
    // character into the void without a floor.
    GameObject& floor = Floor();
    CharacterMotor& motor = Started(Character({0.0f, 0.1f, 0.0f}));
    int deaths = 0;
    Subscription crashes;

private:
    CharacterMotor& Started(CharacterMotor& character) {
        Frames(3);
        return character;
    }
};

// The first hit leaves 70 - 40 = 30, and the second would give -10 but stops at 0. The killer is
// the one whose hit reached zero, while both attackers stay in the damager list in the order of
// their hits.
TEST_F(CharacterHealth, TwoHitsOfFortyKillAFreshCharacterOnce) {
    motor.ApplyDamage(40.0f, 7);
    EXPECT_FLOAT_EQ(motor.HP(), 30.0f);
    motor.ApplyDamage(40.0f, 9);

    EXPECT_FLOAT_EQ(motor.HP(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(motor.lastKillerId, 9);
    EXPECT_EQ(motor.myDamagers, (std::vector<int>{7, 9}));
    EXPECT_FALSE(motor.characterController->Enabled());
}

// A hit after death still updates the last damager and counts towards an assist, but the killer
// stays the first one, and setting zero again raises no second death.
TEST_F(CharacterHealth, ADeadCharacterRecordsDamagersButLosesNothingAndDiesOnce) {
    motor.ApplyDamage(100.0f, 3);
    motor.ApplyDamage(10.0f, 4);
    motor.UpdateHP(0.0f);

    EXPECT_FLOAT_EQ(motor.HP(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(motor.lastKillerId, 3);
    EXPECT_EQ(motor.lastDamagedMeViewId, 4);
    EXPECT_TRUE(motor.IsThisIdKillerAssist(4));
}

TEST_F(CharacterHealth, ACharacterWaitingBetweenMatchesTakesNoDamage) {
    motor.EnterPauseMode();
    motor.ApplyDamage(100.0f, 3);
    EXPECT_FLOAT_EQ(motor.HP(), static_cast<float>(motor.playerInfo.max_hp));
    EXPECT_EQ(deaths, 0);
    motor.OutFromPauseMode();
    motor.ApplyDamage(30.0f, 3);
    EXPECT_FLOAT_EQ(motor.HP(), static_cast<float>(motor.playerInfo.max_hp) - 30.0f);
}

// NaN fails every ordered comparison, so a plain range check can let it through. The empty damager
// list shows that a bad amount is dropped before the attacker is recorded.
TEST_F(CharacterHealth, DamageThatIsNoAmountIsDropped) {
    for (const float bad :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        motor.ApplyDamage(bad, 2);
        motor.DamageRPC(bad, 2);
    }
    motor.UpdateHP(std::numeric_limits<float>::quiet_NaN());

    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    EXPECT_TRUE(motor.myDamagers.empty());
}

TEST_F(CharacterHealth, HitPointsStayBetweenZeroAndTheMaximum) {
    motor.UpdateHP(500.0f);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    motor.ApplyDamage(20.0f, 1);
    motor.ApplyHeal(100.0f);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
    // A negative value is stored as 0 and counts as a death, just like a hit that reaches zero.
    motor.UpdateHP(-3.0f);
    EXPECT_FLOAT_EQ(motor.HP(), 0.0f);
    EXPECT_EQ(deaths, 1);
}

struct SeatCase {
    VehicleType vehicle;
    bool hurts;
};

class SeatedDamage : public CharacterHealth, public ::testing::WithParamInterface<SeatCase> {};

// The rider of a motorbike drops to 70 - 25 = 45; in the other vehicles the same hit changes
// nothing.
TEST_P(SeatedDamage, OnlyMotorbikeRidersCanBeHit) {
    motor.isInCar = true;
    motor.mySittingCarType = GetParam().vehicle;
    motor.ApplyDamage(25.0f, 5);
    EXPECT_FLOAT_EQ(motor.HP(), GetParam().hurts ? 45.0f : 70.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, SeatedDamage,
                         ::testing::Values(SeatCase{VehicleType::Car, false},
                                           SeatCase{VehicleType::Moto, true},
                                           SeatCase{VehicleType::Heli, false},
                                           SeatCase{VehicleType::Horse, false}));

TEST_F(CharacterHealth, WithInfiniteFoodHungerStaysFull) {
    // These 200 frames make 50 seconds, long enough for hunger to fall visibly if it were switched
    // on.
    Frames(200, 0.25f);
    EXPECT_FLOAT_EQ(motor.Hunger(), 100.0f);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);
}

TEST_F(CharacterHealth, AFullHungerBarEmptiesInTwoMinutesThenStarvationKillsOnTheFourthTick) {
    HungerOn();
    // Frames of a quarter second: one hunger tick every fourth frame.
    Frames(4 * 119, 0.25f);
    EXPECT_GT(motor.Hunger(), 0.0f);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(motor.Hunger(), 0.0f);
    EXPECT_FLOAT_EQ(motor.HP(), 70.0f);

    std::vector<float> health;
    for (int tick = 0; tick < 4; ++tick) {
        Frames(4, 0.25f);
        health.push_back(motor.HP());
    }
    // Each starving tick takes 20, and the fourth has only 10 left to take. The killer id -1
    // stands for a death without an attacker.
    EXPECT_EQ(health, (std::vector<float>{50.0f, 30.0f, 10.0f, 0.0f}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(motor.lastKillerId, -1);
}

TEST_F(CharacterHealth, EatingRestoresHungerUpToTheMaximum) {
    HungerOn();
    // Thirty ticks use up about a quarter of the bar, so the 10 restored next fit below the
    // maximum and are not cut off.
    Frames(4 * 30, 0.25f);
    const float hungry = motor.Hunger();
    motor.RestoreHunger(10.0f);
    EXPECT_FLOAT_EQ(motor.Hunger(), hungry + 10.0f);
    motor.RestoreHunger(-50.0f);
    EXPECT_FLOAT_EQ(motor.Hunger(), hungry + 10.0f);
    motor.RestoreHunger(500.0f);
    EXPECT_FLOAT_EQ(motor.Hunger(), 100.0f);
}

TEST_F(CharacterHealth, ScoreChangesAreAnnouncedAndCountersReset) {
    std::vector<int> scores;
    const Subscription watch = CharacterMotor::ScoreChanged().Add(
        [&scores](CharacterMotor& who) { scores.push_back(who.playerInfo.score); });
    motor.AddScore(10);
    motor.AddScore(3);
    motor.HandleMakeKill();
    motor.HandleMakeKillAssist();
    motor.HandleMyDeath();
    EXPECT_EQ(motor.fragsCount, 1);
    EXPECT_EQ(motor.playerInfo.killAssistsCount, 1);
    EXPECT_EQ(motor.playerInfo.deathCount, 1);

    motor.ResetFragsCount();
    // Only the two AddScore calls and the reset announce a score; the kill, the assist and the
    // death change their counters silently.
    EXPECT_EQ(scores, (std::vector<int>{10, 13, 0}));
    EXPECT_EQ(motor.fragsCount, 0);
    EXPECT_EQ(motor.playerInfo.killAssistsCount, 0);
    EXPECT_EQ(motor.playerInfo.deathCount, 0);
}

// The arguments are frags, assists, deaths and score, in that order; negative ones become 0 and
// the valid 2 is kept.
TEST_F(CharacterHealth, ReceivedCountersAreNeverNegative) {
    motor.SynsPropsR(-4, 2, -1, -30);
    EXPECT_EQ(motor.fragsCount, 0);
    EXPECT_EQ(motor.playerInfo.killAssistsCount, 2);
    EXPECT_EQ(motor.playerInfo.deathCount, 0);
    EXPECT_EQ(motor.playerInfo.score, 0);
}

TEST_F(CharacterHealth, ALifePickupStaysAtFullHealthAndHealsTwentyOtherwise) {
    GameObject& heart = Trigger("Heart", {3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    heart.SetTag("Life");
    const Ref<GameObject> pickup(heart);
    motor.PlaceAt({3.0f, 0.1f, 0.0f});
    Frames(5);
    EXPECT_TRUE(pickup);

    // The character leaves the trigger and comes back hurt, so that it enters anew: 70 - 50 = 20,
    // and the pickup adds 20 to make 40. The reference turns false once the pickup is gone.
    motor.PlaceAt({0.0f, 0.1f, 0.0f});
    Frames(5);
    motor.ApplyDamage(50.0f, 2);
    motor.PlaceAt({3.0f, 0.1f, 0.0f});
    Frames(5);
    EXPECT_FALSE(pickup);
    EXPECT_FLOAT_EQ(motor.HP(), 40.0f);
}

} // namespace
} // namespace ruckus

/*
 * Checks how a bot picks its target, when its attack starts and lands, how it dies, and what it
 * does when no way leads to its target. The fixture joins an offline match, puts the local
 * character at the origin and spawns bots from a template written for these tests. The tests then
 * move characters or call the controller directly, and step frames where the running match has to
 * react. Deaths are counted by subscriptions that the fixture holds.
 */
#include "actors/BotController.h"

#include "actors/MapNavMesh.h"
#include "character/CharacterMotor.h"
#include "match/OfflineMatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/net/Network.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// An offline match with the local character at the origin and bots of the template
/// "Actors/TestBot": 40 health, 10 damage, a reach of 1.6, removed 2.5 s after its death.
class BotScene : public ::testing::Test {
protected:
    // The template is written before a spawn asks for it by name. local() dereferences OurPlayer,
    // so the character is placed after RunUntilJoined.
    BotScene() {
        match.content.Write("templates/Actors/TestBot.json", R"({"name": "TestBot", "components": [
            {"type": "NetView"},
            {"type": "BotController", "hp": 40, "damagePerAttack": 10, "attackDist": 1.6}]})");
        match.Start();
        match.RunUntilJoined();
        local().PlaceAt(Vector3::Zero);
        match.RunFrames(2);
    }

    CharacterMotor& local() const { return *match.Controller().OurPlayer; }

    // The death counter is attached before the first frame runs, so a death in that frame would be
    // counted too. The returned reference is good until the match removes the bot.
    BotController& Spawn(Vector3 position) {
        GameObject* bot = Network::InstantiateRoomObject("Actors/TestBot", position, Quaternion::Identity, 0);
        EXPECT_NE(bot, nullptr);
        BotController& controller = *bot->GetComponent<BotController>();
        deaths.push_back(controller.Died.Add([this](BotController&) { ++deathCount; }));
        match.RunFrames(1);
        return controller;
    }

    CharacterMotor& Other(const std::string& name, Vector3 position) {
        CharacterMotor& other = match.AddCharacter(name);
        other.GetTransform().SetPosition(position);
        match.RunFrames(3);
        return other;
    }

    test::OfflineMatch match{GameMode::ZombieApocalypse};
    int deathCount = 0;
    // Declared after match and deathCount, so the subscriptions are dropped before what they use.
    std::vector<Subscription> deaths;
};

TEST_F(BotScene, TheTargetIsTheNearestLivingCharacterAndTheLocalOneWhenNoneIsNearer) {
    BotController& bot = Spawn({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(bot.targetPlayer.Get(), &local());
    // From the bot at x 10 this character is 2 away and the local one 10, so the search has to
    // switch.
    CharacterMotor& nearer = Other("nearer", {8.0f, 0.0f, 0.0f});
    bot.UpdateTarget();
    EXPECT_EQ(bot.targetPlayer.Get(), &nearer);
    nearer.UpdateHP(0.0f);
    bot.UpdateTarget();
    EXPECT_EQ(bot.targetPlayer.Get(), &local());
    // A dead local character stays the target while no living one is nearer.
    local().UpdateHP(0.0f);
    bot.UpdateTarget();
    EXPECT_EQ(bot.targetPlayer.Get(), &local());
    // This one lives but is 20 from the bot, twice as far as the dead local character at 10.
    Other("farther", {30.0f, 0.0f, 0.0f});
    bot.UpdateTarget();
    EXPECT_EQ(bot.targetPlayer.Get(), &local());
}

TEST_F(BotScene, AtExactlyItsReachABotStartsNoAttackButItsBlowStillLands) {
    // The distance equals attackDist, 1.6. Starting an attack needs a smaller distance, while
    // DamageTarget accepts an equal one.
    BotController& bot = Spawn({1.6f, 0.0f, 0.0f});
    match.RunFrames(3);
    EXPECT_FALSE(bot.isAttacking);
    const float before = local().HP();
    bot.DamageTarget();
    match.RunFrames(1);
    EXPECT_FLOAT_EQ(local().HP(), before - 10.0f);
    // A step nearer starts the attack; a step away ends it.
    bot.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    match.RunFrames(2);
    EXPECT_TRUE(bot.isAttacking);
    bot.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    match.RunFrames(2);
    EXPECT_FALSE(bot.isAttacking);
    // Beyond its reach the blow misses.
    const float unhurt = local().HP();
    // At distance 3.0, beyond the reach of 1.6, the same call must leave the health alone.
    bot.DamageTarget();
    match.RunFrames(1);
    EXPECT_FLOAT_EQ(local().HP(), unhurt);
}

TEST_F(BotScene, ABotDiesOnceIgnoresLaterHitsAndIsGoneAfterItsDestroyingDuration) {
    BotController& bot = Spawn({20.0f, 0.0f, 0.0f});
    // Tells later whether the bot still exists; the plain reference must not be used once it is
    // gone.
    const Ref<BotController> alive(bot);
    bot.ApplyDamage(15.0f, 0);
    EXPECT_FLOAT_EQ(bot.Health(), 25.0f);
    // An older, higher health and a number that is no number change nothing.
    bot.UpdateHP(30.0f);
    bot.UpdateHP(std::numeric_limits<float>::quiet_NaN());
    // Subtracted as it stands, -5 would heal the bot from 25 to 30.
    bot.ApplyDamage(-5.0f, 0);
    EXPECT_FLOAT_EQ(bot.Health(), 25.0f);
    bot.ApplyDamage(100.0f, 0);
    bot.UpdateHP(0.0f);
    bot.ApplyDamage(10.0f, 0);
    EXPECT_FLOAT_EQ(bot.Health(), 0.0f);
    EXPECT_EQ(deathCount, 1);
    // A dead bot leaves the list at once, though its object stays for another 2.5 s.
    EXPECT_TRUE(std::find(BotController::All().begin(), BotController::All().end(), &bot) ==
                BotController::All().end());
    // 2.3 s is short of the 2.5 s delay; the next 0.4 s make 2.7 and pass it.
    match.RunSeconds(2.3);
    EXPECT_TRUE(alive);
    match.RunSeconds(0.4);
    EXPECT_FALSE(alive);
    EXPECT_EQ(deathCount, 1);
}

TEST_F(BotScene, WithNoWayToItsTargetABotStandsAndSaysNothing) {
    // The floor spans x -10 to 10 and the island 37 to 43, both with their top at y 0. The gap of
    // 27 leaves no way across.
    GameObject& floor = GameObject::Create("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    GameObject& island = GameObject::Create("Island");
    island.GetTransform().SetPosition({40.0f, -0.5f, 0.0f});
    island.AddComponent<BoxCollider>().SetSize({6.0f, 1.0f, 6.0f});
    GameObject::Create("Navigation").AddComponent<MapNavMesh>();
    match.RunFrames(1);
    ASSERT_NE(MapNavMesh::Current(), nullptr);
    local().PlaceAt({40.0f, 0.0f, 0.0f});
    match.RunFrames(1);

    std::vector<std::string> complaints;
    const Subscription listening = Log::MessageReceived().Add([&](std::string_view text, LogType type) {
        if (type != LogType::Info) {
            complaints.emplace_back(text);
        }
    });
    GameObject* bot =
        Network::InstantiateRoomObject("Actors/TestBot", {-5.0f, 0.0f, 0.0f}, Quaternion::Identity, 0);
    ASSERT_NE(bot, nullptr);
    // The template has no agent, so one is added and handed to the controller by hand.
    NavMeshAgent& agent = bot->AddComponent<NavMeshAgent>();
    bot->GetComponent<BotController>()->agent = Ref<NavMeshAgent>(agent);
    match.RunSeconds(6.0);
    // It walked to the edge nearest its target and waits there.
    EXPECT_GT(bot->GetTransform().Position().x, 8.5f);
    const Vector3 waiting = bot->GetTransform().Position();
    match.RunSeconds(4.0);
    EXPECT_LT(Vector3::Distance(bot->GetTransform().Position(), waiting), 0.3f);
    // The message is built on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

} // namespace
} // namespace ruckus

/*
 * Checks how zombie waves advance with the clock, when and where zombies appear, and which kind a
 * draw picks. The fixture gives the arena six spawn points and a zombie template, and listens to
 * the wave event before a manager exists, so that no change is missed. Most tests add a manager
 * and let match time run; others call its methods directly to reach a limit without waiting.
 * Zombies are counted by their component, wherever they came from.
 */
#include "actors/ZombieManager.h"

#include "actors/InvZombie.h"
#include "character/CharacterMotor.h"
#include "hud/WaveLabel.h"
#include "match/GameController.h"
#include "match/OfflineMatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

// A draw lies between 0 and 1 and stands for a share of the sum of the chances; kind is the index
// expected for it.
struct KindCase {
    std::vector<float> chances;
    float draw;
    int kind;
};

class ZombieKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ZombieKindTest, TheDrawPicksTheKindWhoseRunningTotalFirstReachesIt) {
    EXPECT_EQ(ZombieManager::KindFor(GetParam().chances, GetParam().draw), GetParam().kind);
}

// The weights 3, 3, 3, 1 add up to 10, so the running shares are 0.3, 0.6, 0.9 and 1. A draw of
// exactly 0.3 still gives kind 0, 0.31 gives 1, 0.61 gives 2 and 0.95 gives 3. Weights that add up
// to zero, and an empty list, give kind 0.
INSTANTIATE_TEST_SUITE_P(Weights, ZombieKindTest,
                         ::testing::Values(KindCase{{3, 3, 3, 1}, 0.95f, 3}, KindCase{{3, 3, 3, 1}, 0.25f, 0},
                                           KindCase{{3, 3, 3, 1}, 0.3f, 0}, KindCase{{3, 3, 3, 1}, 0.31f, 1},
                                           KindCase{{3, 3, 3, 1}, 0.61f, 2}, KindCase{{3, 3, 3, 1}, 1.0f, 3},
                                           KindCase{{3, 3, 3, 1}, 0.0f, 0}, KindCase{{1}, 0.99f, 0},
                                           KindCase{{0, 0}, 0.5f, 0}, KindCase{{}, 0.5f, 0}));

/// An offline room with the test arena, six zombie spawn points and the zombie template
/// "Actors/TestZombie" (a bot without body), and a wave manager of that zombie.
class ZombieWaves : public ::testing::Test {
protected:
    ZombieWaves() {
        match.content.Write(
            "templates/Actors/TestZombie.json",
            R"({"name": "TestZombie", "components": [{"type": "NetView"}, {"type": "InvZombie"}]})");
        ArenaScript::Points points;
        for (int i = 0; i < 6; ++i) {
            Transform& point = GameObject::Create("ZombiePoint" + std::to_string(i)).GetTransform();
            point.SetPosition({static_cast<float>(i) * 3.0f, 0.1f, 10.0f});
            points.emplace_back(point);
        }
        match.Arena().ZombieSpawnPoints = points;
        waveChanged = ZombieManager::WaveChanged().Add([this](int wave) { waves.push_back(wave); });
    }

    // The object stays inactive until its view number and templates are set, so the manager does
    // not begin its work half set up. The number is fixed, so an earlier manager has to be gone
    // before a second one is added.
    ZombieManager& AddManager() {
        GameObject& object = GameObject::Create("ZombieManager");
        object.SetActive(false);
        object.AddComponent<NetView>().viewId = 50;
        ZombieManager& manager = object.AddComponent<ZombieManager>();
        manager.zombiePrefabs = {TemplateRef("Actors/TestZombie")};
        object.SetActive(true);
        return manager;
    }

    static size_t Zombies() { return Object::FindObjectsOfType<InvZombie>().size(); }

    test::OfflineMatch match{GameMode::ZombieApocalypse};
    std::vector<int> waves;
    // Declared after waves, which its handler fills, so it is dropped first.
    Subscription waveChanged;
};

TEST_F(ZombieWaves, TheWavesFollowTheClockOneStepAtATimeAndStayAtTheLast) {
    ZombieManager& manager = AddManager();
    // A wave lasts 40 s: the checks fall at 39, 41, 81 and 441 s, and 441 is just past 11 times
    // 40. The further 100 s would bring two more waves if the table did not end at index 11.
    match.RunSeconds(39.0);
    EXPECT_EQ(manager.currentWave, 0);
    match.RunSeconds(2.0);
    EXPECT_EQ(manager.currentWave, 1);
    match.RunSeconds(40.0);
    EXPECT_EQ(manager.currentWave, 2);
    match.RunSeconds(360.0);
    EXPECT_EQ(manager.currentWave, 11);
    match.RunSeconds(100.0);
    EXPECT_EQ(manager.currentWave, 11);
    EXPECT_EQ(waves, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(manager.currentSpawnChances, manager.waves[11].spawnChances);
}

TEST_F(ZombieWaves, AZombieComesASecondAfterTheStartAndThenEverySpawnPeriod) {
    AddManager();
    // The checks fall at 0.8, 1.2 and 7.2 s, around the first spawn and after the second.
    match.RunSeconds(0.8);
    EXPECT_EQ(Zombies(), 0u);
    match.RunSeconds(0.4);
    EXPECT_EQ(Zombies(), 1u);
    match.RunSeconds(6.0);
    EXPECT_EQ(Zombies(), 2u);
    // They stand on the floor under a spawn point: the spawn ray found nothing and kept the point.
    for (const InvZombie* zombie : Object::FindObjectsOfType<InvZombie>()) {
        EXPECT_FLOAT_EQ(zombie->GetTransform().Position().z, 10.0f);
    }
}

TEST_F(ZombieWaves, NoZombieComesWhileMoreThanTwentyLiveAndAtTwentyOneMoreDoes) {
    ZombieManager& manager = AddManager();
    // Long enough for the manager to start, but short of its own first spawn at about 1 s, so the
    // count below is exact.
    match.RunSeconds(0.1);
    for (int i = 0; i < 21; ++i) {
        // Bare objects with the component are enough, since the limit goes by the number of
        // zombies.
        GameObject::Create("Zombie" + std::to_string(i)).AddComponent<InvZombie>();
    }
    manager.CreateZombie();
    EXPECT_EQ(Zombies(), 21u);
    Object::Destroy(Object::FindObjectsOfType<InvZombie>().front()->GetGameObject());
    // The destroyed zombie is gone from the count after this frame.
    match.RunFrames(1);
    ASSERT_EQ(Zombies(), 20u);
    manager.CreateZombie();
    EXPECT_EQ(Zombies(), 21u);
}

TEST_F(ZombieWaves, WithoutTemplatesOrSpawnPointsNothingSpawnsAndOneLineSaysWhy) {
    std::vector<std::string> errors;
    const Subscription listening = Log::MessageReceived().Add([&](std::string_view text, LogType type) {
        if (type == LogType::Error) {
            errors.emplace_back(text);
        }
    });
    ZombieManager& manager = AddManager();
    manager.zombiePrefabs.clear();
    // Several spawn periods pass in 20 s, yet a single error may be logged.
    match.RunSeconds(20.0);
    EXPECT_EQ(Zombies(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no zombie templates"), std::string::npos);

    // The first manager is removed and the list emptied, so the next error can only come from the
    // second.
    Object::Destroy(manager.GetGameObject());
    match.RunFrames(1);
    errors.clear();
    match.Arena().ZombieSpawnPoints.reset();
    ZombieManager& pointless = AddManager();
    match.RunSeconds(20.0);
    EXPECT_EQ(Zombies(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no zombie spawn points"), std::string::npos);
    // 20 s is still within the first wave.
    EXPECT_EQ(pointless.currentWave, 0);
}

TEST_F(ZombieWaves, AZombieComesOutAwayFromThePlayersOrAsFarAsThePointsAllow) {
    // The points stand 3 m apart along x, from 0 to 15 m, at z 10.
    const std::vector<Ref<Transform>>& points = *match.Arena().ZombieSpawnPoints;
    GameController& controller = match.Start();
    match.RunFrames(2);
    CharacterMotor& player = match.AddCharacter("Player");
    CharacterMotor& dead = match.AddCharacter("Dead");
    controller.Players = {Ref<CharacterMotor>(player), Ref<CharacterMotor>(dead)};
    player.playerInfo.hitPoints = 70.0f;
    player.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // The dead character stands right on the last point, at x 15, and must not keep zombies away
    // from it.
    dead.playerInfo.hitPoints = 0.0f;
    dead.GetTransform().SetPosition({15.0f, 0.0f, 10.0f});
    // The point is drawn anew each time, so one good result would prove little.
    for (int draw = 0; draw < 50; ++draw) {
        const Transform* point = ZombieManager::SpawnPointAwayFromPlayers(points);
        ASSERT_NE(point, nullptr);
        EXPECT_GE(point->Position().x, ZombieManager::MinSpawnDistance);
    }
    // Every point is within reach of someone: the one farthest from its nearest player.
    player.GetTransform().SetPosition({8.0f, 0.0f, 10.0f});
    // From x 8 the points are about 8, 5, 2, 1, 4 and 7 away, so the first one is farthest.
    EXPECT_EQ(ZombieManager::SpawnPointAwayFromPlayers(points), points[0].Get());
}

TEST_F(ZombieWaves, AWaveFromTheWireOutsideTheTableIsDropped) {
    ZombieManager& manager = AddManager();
    // The table has the indices 0 to 11, so 12 is the first past its end. Dropped waves raise no
    // event either.
    manager.WaveChangedR(12);
    manager.WaveChangedR(-1);
    EXPECT_EQ(manager.currentWave, 0);
    EXPECT_TRUE(waves.empty());
    // A wave inside the table is taken at once, even when it skips some.
    manager.WaveChangedR(4);
    EXPECT_EQ(manager.currentWave, 4);
    EXPECT_EQ(waves, std::vector<int>{4});
}

TEST_F(ZombieWaves, TheWaveLabelCountsTheWavesFromOne) {
    ZombieManager& manager = AddManager();
    GameObject& shown = GameObject::Create("Wave");
    WaveLabel& label = shown.AddComponent<WaveLabel>();
    label.label = Ref<Text>(shown.AddComponent<Text>());
    match.RunFrames(1);
    EXPECT_EQ(label.label->text, "Wave 1");
    // No frame runs before the check, so the label has to follow the event itself. Index 2 reads
    // as the third wave.
    manager.WaveChangedR(2);
    EXPECT_EQ(label.label->text, "Wave 3");
}

} // namespace
} // namespace ruckus

#include "actors/Bodyguard.h"
#include "actors/BotController.h"
#include "actors/ComputerFighter.h"
#include "actors/ComputerFighters.h"
#include "actors/InvZombie.h"
#include "actors/MapNavMesh.h"
#include "actors/ZombieManager.h"

#include "character/MatchRig.h"
#include "modes/ArenaScript.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// A zombie as the shipped ones are made, without their looks: a trigger capsule on the hit-box
/// layer, a character collider for maps without a mesh, a navigation agent, and an animator whose
/// attack clip strikes halfway through.
constexpr const char* TestZombie = R"({
    "name": "TestZombie", "tag": "BodyPart", "layer": 9,
    "components": [
        {"type": "NetView"},
        {"type": "NetTransformSync", "interpolate": false},
        {"type": "DamageReciver2"},
        {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.95, 0], "radius": 0.42, "height": 1.9},
        {"type": "CharacterController", "center": [0, 1, 0], "height": 1.9, "radius": 0.4},
        {"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "radius": 0.45, "stoppingDistance": 1.0},
        {"type": "InvZombie", "animator": {"ref": "Model"}, "agent": {"ref": ""},
         "characterController": {"ref": ""}, "damagePerAttack": 10, "attackDist": 1.6, "hp": 40}
    ],
    "children": [{"name": "Model", "components": [
        {"type": "Animator", "controller": {
            "parameters": [{"name": "Attack", "type": "Bool", "defaultValue": 0}],
            "layers": [{"name": "Base", "defaultState": "Run", "states": [
                {"name": "Run", "length": 0.8, "loop": true, "transitions": [
                    {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If", "threshold": 0}]}]},
                {"name": "Attack", "length": 1.0, "loop": true, "events": [{"function": "AttackEvent", "time": 0.5}],
                 "transitions": [{"to": "Run", "conditions": [
                    {"parameter": "Attack", "mode": "IfNot", "threshold": 0}]}]},
                {"name": "Die", "length": 1.0}]}]}},
        {"type": "BotAnimEvents"}]}]
})";

/// A guard as the shipped ones are made, without their looks; its attack clip strikes halfway.
constexpr const char* TestGuard = R"({
    "name": "TestGuard", "tag": "BodyPart", "layer": 9,
    "components": [
        {"type": "NetView"},
        {"type": "NetTransformSync", "interpolate": false},
        {"type": "DamageReciver2"},
        {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.95, 0], "radius": 0.42, "height": 1.9},
        {"type": "CharacterController", "center": [0, 1, 0], "height": 1.9, "radius": 0.4},
        {"type": "Animator", "controller": {
            "parameters": [{"name": "Attack", "type": "Bool", "defaultValue": 0}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": true, "transitions": [
                    {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If", "threshold": 0}]}]},
                {"name": "Run", "length": 0.6, "loop": true, "transitions": [
                    {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If", "threshold": 0}]}]},
                {"name": "Attack", "length": 0.8, "loop": true, "events": [{"function": "DamageTarget", "time": 0.4}],
                 "transitions": [{"to": "Idle", "conditions": [
                    {"parameter": "Attack", "mode": "IfNot", "threshold": 0}]}]},
                {"name": "Die", "length": 1.0}]}]}},
        {"type": "Bodyguard", "hp": 100, "damagePerAttack": 15, "attackDist": 1.8}
    ]
})";

/// What the map of a test adds: a wall across the floor, a navigation mesh where the arena has
/// one, zombie spawn points and, when asked, a wave manager of short waves.
struct MapPlan {
    bool navMesh = true;
    bool zombieWaves = false;
    bool fighters = false;
};

void ExtendMap(const MapPlan& plan) {
    GameObject& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({10.0f, 1.5f, 0.0f});
    wall.AddComponent<BoxCollider>().SetSize({1.0f, 3.0f, 16.0f});
    // The scene wakes once it is built: the arena takes its zombie points from the container then.
    ArenaScript& arena = *Object::FindObjectOfType<ArenaScript>(true);
    arena.isNavMeshArena = plan.navMesh;
    Transform& container = GameObject::Create("ZombiePoints").GetTransform();
    for (int i = 0; i < 3; ++i) {
        Transform& point = GameObject::Create("ZombiePoint" + std::to_string(i)).GetTransform();
        point.SetParent(&container);
        point.SetPosition({30.0f, 0.1f, static_cast<float>(i) * 4.0f});
    }
    arena.ZombieRespawnPointsContainer = Ref<Transform>(container);
    if (plan.navMesh) {
        GameObject::Create("Navigation").AddComponent<MapNavMesh>().agentTemplate =
            TemplateRef("Characters/Rooster");
    }
    if (plan.fighters) {
        GameObject::Create("ComputerFighters").AddComponent<ComputerFighters>();
    }
    if (plan.zombieWaves) {
        GameObject& object = GameObject::Create("ZombieManager");
        object.SetActive(false);
        object.AddComponent<NetView>().viewId = 50;
        ZombieManager& manager = object.AddComponent<ZombieManager>();
        manager.zombiePrefabs = {TemplateRef("Actors/TestZombie")};
        manager.waves = std::vector<ZombieManager::Wave>(30, ZombieManager::Wave{1.5f, {1.0f}, 1.0f});
        object.SetActive(true);
    }
}

class ActorsOnline : public ::testing::Test {
protected:
    void Start(MapPlan plan, int clients, GameMode mode = GameMode::ZombieApocalypse) {
        rig.content.Write("templates/Actors/TestZombie.json", TestZombie);
        rig.content.Write("templates/Bodyguards/TestGuard.json", TestGuard);
        rig.extendMap = [plan] { ExtendMap(plan); };
        for (int i = 0; i < clients; ++i) {
            test::MatchRig::Client& client = rig.AddClient("player" + std::to_string(i));
            if (i == 0 && plan.fighters) {
                // The room's maker asks for two fighters.
                client.Do([] { ComputerFighters::Requested().count = 2; });
            }
            ASSERT_TRUE(rig.QuickPlay(client, mode));
            players.push_back(&client);
        }
        ASSERT_TRUE(rig.UntilAllSeeAll());
    }

    /// The bots in a client's scene.
    static std::vector<BotController*> Bots(const test::MatchRig::Client& client) {
        std::vector<BotController*> bots;
        client.Do([&] { bots = Object::FindObjectsOfType<BotController>(); });
        return bots;
    }

    static ZombieManager* Waves(const test::MatchRig::Client& client) {
        ZombieManager* manager = nullptr;
        client.Do([&] { manager = Object::FindObjectOfType<ZombieManager>(); });
        return manager;
    }

    /// A zombie of the room, made by the master client at position.
    static BotController* SpawnZombie(const test::MatchRig::Client& master, Vector3 position) {
        GameObject* zombie = nullptr;
        master.Do([&] {
            zombie = Network::InstantiateRoomObject("Actors/TestZombie", position, Quaternion::Identity, 0);
        });
        return zombie != nullptr ? zombie->GetComponent<BotController>() : nullptr;
    }

    static BotController* CopyOf(const test::MatchRig::Client& client, int viewId) {
        BotController* copy = nullptr;
        client.Do([&] {
            NetView* view = NetView::Find(viewId);
            copy = view != nullptr ? view->GetComponent<BotController>() : nullptr;
        });
        return copy;
    }

    static int ViewOf(const BotController& bot) { return bot.GetComponent<NetView>()->ViewId(); }

    /// The master's character at targetAt, everyone else far away, and a zombie of the room at
    /// zombieAt that will hunt it.
    BotController* Hunt(Vector3 targetAt, Vector3 zombieAt) {
        players[0]->Do([&] { players[0]->Ours()->PlaceAt(targetAt); });
        SendOthersAway();
        return SpawnZombie(*players[0], zombieAt);
    }

    /// Puts every player but the first far out of the way, so the first one is every bot's target.
    void SendOthersAway() {
        for (size_t i = 1; i < players.size(); ++i) {
            players[i]->Do([&] {
                players[i]->Ours()->PlaceAt({-80.0f, 0.0f, -80.0f + static_cast<float>(i)});
            });
        }
        for (int step = 0; step < 10; ++step) {
            rig.Step();
        }
    }

    test::MatchRig rig;
    std::vector<test::MatchRig::Client*> players;
};

TEST_F(ActorsOnline, ZombiesComeOnlyFromTheMasterAndTheSharedWaveCounterGoesOnWhenTheMasterLeaves) {
    Start({.navMesh = true, .zombieWaves = true}, 3);
    test::MatchRig::Client& master = *players[0];
    ASSERT_TRUE(rig.StepUntil([&] { return Bots(master).size() >= 3 && Waves(master)->currentWave >= 2; }));
    ASSERT_TRUE(rig.StepUntil([&] {
        return Waves(*players[1])->currentWave == Waves(master)->currentWave &&
               Waves(*players[2])->currentWave == Waves(master)->currentWave;
    }));
    // The master acts for every zombie and walks them; the others only show them.
    for (const test::MatchRig::Client* client : players) {
        for (BotController* zombie : Bots(*client)) {
            client->Do([&] {
                EXPECT_EQ(zombie->IsMine(), client == &master);
                EXPECT_EQ(zombie->agent && zombie->agent->IsActiveAndEnabled(), client == &master);
                EXPECT_EQ(Network::Client().OwnerOf(ViewOf(*zombie)), 0);
            });
        }
    }

    master.Do([&] { master.Net().LeaveRoom(); });
    test::MatchRig::Client& heir = *players[1];
    ASSERT_TRUE(rig.StepUntil([&] {
        bool isMaster = false;
        heir.Do([&] { isMaster = Network::Client().IsMasterClient(); });
        return isMaster;
    }));
    const int waveAtHandover = Waves(heir)->currentWave;
    // The zombies stay with the room; the new master acts for them, and clears them away.
    EXPECT_GE(Bots(heir).size(), 3u);
    heir.Do([&] {
        for (BotController* zombie : Object::FindObjectsOfType<BotController>()) {
            EXPECT_TRUE(zombie->IsMine());
            Network::Destroy(zombie->GetGameObject());
        }
    });
    ASSERT_TRUE(rig.StepUntil([&] { return Bots(*players[2]).empty(); }));
    // The new master counts on from the shared start, tells the last client, and spawns on.
    ASSERT_TRUE(rig.StepUntil([&] {
        return Waves(heir)->currentWave > waveAtHandover &&
               Waves(*players[2])->currentWave == Waves(heir)->currentWave && !Bots(heir).empty() &&
               Bots(*players[2]).size() == Bots(heir).size();
    }));
    for (BotController* zombie : Bots(heir)) {
        heir.Do([&] { EXPECT_TRUE(zombie->agent && zombie->agent->IsActiveAndEnabled()); });
    }
    for (BotController* zombie : Bots(*players[2])) {
        players[2]->Do([&] { EXPECT_FALSE(zombie->agent && zombie->agent->IsActiveAndEnabled()); });
    }
}

TEST_F(ActorsOnline, AZombieWalksRoundAWallToItsTargetAndStrikesWithinReach) {
    Start({.navMesh = true}, 2);
    test::MatchRig::Client& master = *players[0];
    CharacterMotor& target = *master.Ours();
    BotController* spawned = Hunt({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
    ASSERT_NE(spawned, nullptr);
    BotController& zombie = *spawned;
    const int viewId = ViewOf(zombie);
    ASSERT_TRUE(rig.StepUntil([&] { return CopyOf(*players[1], viewId) != nullptr; }));
    const float health = target.HP();
    float farthestSide = 0.0f;
    ASSERT_TRUE(rig.StepUntil([&] {
        const Vector3 at = zombie.GetTransform().Position();
        // Round the wall's end, never through it: it keeps its radius off the wall.
        const float dx = std::max(std::abs(at.x - 10.0f) - 0.5f, 0.0f);
        const float dz = std::max(std::abs(at.z) - 8.0f, 0.0f);
        EXPECT_GT(std::sqrt(dx * dx + dz * dz), 0.4f) << at.x << ", " << at.z;
        farthestSide = std::max(farthestSide, std::abs(at.z));
        return zombie.isAttacking;
    }));
    EXPECT_GT(farthestSide, 8.0f);
    EXPECT_LT(Vector3::Distance(zombie.GetTransform().Position(), target.GetTransform().Position()), 1.6f);
    // Its strikes land on the target everywhere, and the other client sees it attack.
    ASSERT_TRUE(rig.StepUntil([&] { return target.HP() < health; }));
    ASSERT_TRUE(rig.StepUntil([&] {
        const CharacterMotor* copy = players[1]->Copy(target.ViewId());
        return copy != nullptr && copy->HP() < health && CopyOf(*players[1], viewId)->isAttacking;
    }));
}

TEST_F(ActorsOnline, ABotsDeathRunsOnceOnEveryClientAndItIsGoneAfterItsDestroyingDuration) {
    Start({.navMesh = true}, 2);
    test::MatchRig::Client& master = *players[0];
    BotController* spawned = SpawnZombie(master, {30.0f, 0.0f, 10.0f});
    ASSERT_NE(spawned, nullptr);
    BotController& zombie = *spawned;
    const int viewId = ViewOf(zombie);
    ASSERT_TRUE(rig.StepUntil([&] { return CopyOf(*players[1], viewId) != nullptr; }));
    BotController& copy = *CopyOf(*players[1], viewId);
    int deaths = 0;
    const Subscription onMaster = zombie.Died.Add([&](BotController&) { ++deaths; });
    const Subscription onOther = copy.Died.Add([&](BotController&) { ++deaths; });
    // The other client's shots kill it; a second killing hit arrives before the first answer.
    players[1]->Do([&] {
        copy.ApplyDamage(30.0f, 0);
        copy.ApplyDamage(30.0f, 0);
        copy.ApplyDamage(30.0f, 0);
    });
    ASSERT_TRUE(rig.StepUntil([&] { return deaths == 2; }));
    EXPECT_FLOAT_EQ(zombie.Health(), 0.0f);
    const Ref<BotController> onMasterRef(zombie);
    const Ref<BotController> onOtherRef(copy);
    // Half a second of game time later it still lies there.
    for (int step = 0; step < 30; ++step) {
        rig.Step();
    }
    EXPECT_TRUE(onMasterRef);
    EXPECT_TRUE(onOtherRef);
    ASSERT_TRUE(rig.StepUntil([&] { return !onMasterRef && !onOtherRef; }));
    EXPECT_EQ(deaths, 2);
}

TEST_F(ActorsOnline, InAMapWithoutANavigationMeshAZombieStillReachesItsTarget) {
    Start({.navMesh = false}, 2);
    test::MatchRig::Client& master = *players[0];
    CharacterMotor& target = *master.Ours();
    BotController* spawned = Hunt({0.0f, 0.0f, 25.0f}, {20.0f, 0.0f, 25.0f});
    ASSERT_NE(spawned, nullptr);
    BotController& zombie = *spawned;
    auto& walker = dynamic_cast<InvZombie&>(zombie);
    EXPECT_FALSE(walker.useNavMesh);
    EXPECT_FALSE(walker.agent);
    ASSERT_TRUE(walker.characterController);
    const float health = target.HP();
    ASSERT_TRUE(rig.StepUntil([&] { return zombie.isAttacking && target.HP() < health; }));
    EXPECT_LT(Vector3::Distance(zombie.GetTransform().Position(), target.GetTransform().Position()), 1.6f);
    // It walked on the floor, facing its target.
    EXPECT_NEAR(zombie.GetTransform().Position().y, 0.0f, 0.15f);
    EXPECT_LT(zombie.GetTransform().Forward().x, -0.9f);
}

TEST_F(ActorsOnline, ABodyguardFollowsItsOwnerAndGoesForWhoeverHurtTheOwnerWithinFifteenMetres) {
    Start({.navMesh = true}, 3);
    test::MatchRig::Client& owner = *players[0];
    test::MatchRig::Client& near = *players[1];
    test::MatchRig::Client& far = *players[2];
    CharacterMotor& guarded = *owner.Ours();
    owner.Do([&] { guarded.PlaceAt({0.0f, 0.0f, -10.0f}); });
    near.Do([&] { near.Ours()->PlaceAt({30.0f, 0.0f, -30.0f}); });
    far.Do([&] { far.Ours()->PlaceAt({16.0f, 0.0f, -10.0f}); });
    // Called as the bodyguard button calls it: a spawn of the owner's, remembered by its character.
    Bodyguard* guard = nullptr;
    owner.Do([&] {
        GameObject* spawned =
            Network::Instantiate("Bodyguards/TestGuard", {-2.0f, 0.0f, -7.0f}, Quaternion::Identity, 0);
        ASSERT_NE(spawned, nullptr);
        guarded.MyBodyguard = Ref<GameObject>(spawned);
        guard = spawned->GetComponent<Bodyguard>();
    });
    ASSERT_NE(guard, nullptr);
    const int guardView = guard->GetComponent<NetView>()->ViewId();
    // It follows its owner, and the others see it there.
    owner.Do([&] { guarded.PlaceAt({-6.0f, 0.0f, -18.0f}); });
    const auto besideOwner = [&](const test::MatchRig::Client& viewer) {
        Vector3 at;
        viewer.Do([&] { at = NetView::Find(guardView)->GetTransform().Position(); });
        return Vector3::Distance({at.x, 0.0f, at.z}, {-6.0f, 0.0f, -18.0f}) < 2.5f;
    };
    ASSERT_TRUE(rig.StepUntil([&] { return besideOwner(owner) && besideOwner(near) && besideOwner(far); }));
    EXPECT_EQ(guard->myOwner.Get(), &guarded);
    owner.Do([&] { guarded.PlaceAt({0.0f, 0.0f, -10.0f}); });

    // A player 16 m from the owner who hurts it makes no enemy; one 10 m away does.
    const auto hurtOwner = [&](test::MatchRig::Client& attacker) {
        attacker.Do([&] { attacker.Copy(guarded.ViewId())->ApplyDamage(5.0f, attacker.Ours()->ViewId()); });
    };
    // The owner's client sees everyone where they stand before the blows.
    const auto seenAt = [&](const test::MatchRig::Client& player, Vector3 place) {
        return rig.StepUntil([&] {
            const CharacterMotor* copy = owner.Copy(player.Ours()->ViewId());
            return copy != nullptr && Vector3::Distance(copy->GetTransform().Position(), place) < 0.2f;
        });
    };
    ASSERT_TRUE(seenAt(far, {16.0f, 0.0f, -10.0f}));
    const float health = guarded.HP();
    hurtOwner(far);
    ASSERT_TRUE(rig.StepUntil([&] { return guarded.HP() < health; }));
    for (int step = 0; step < 30; ++step) {
        rig.Step();
    }
    EXPECT_FALSE(guard->myEnemy);
    near.Do([&] { near.Ours()->PlaceAt({10.0f, 0.0f, -10.0f}); });
    ASSERT_TRUE(seenAt(near, {10.0f, 0.0f, -10.0f}));
    hurtOwner(near);
    ASSERT_TRUE(rig.StepUntil([&] { return static_cast<bool>(guard->myEnemy); }));
    EXPECT_EQ(guard->myEnemy->ViewId(), near.Ours()->ViewId());
    const float nearHealth = near.Ours()->HP();
    ASSERT_TRUE(rig.StepUntil([&] {
        Bodyguard* copy = nullptr;
        near.Do([&] { copy = NetView::Find(guardView)->GetComponent<Bodyguard>(); });
        return guard->isAttacking && copy->isAttacking && near.Ours()->HP() < nearHealth;
    }));
}

/// The room's characters a client holds: the computer fighters.
std::vector<CharacterMotor*> RoomCharacters(const test::MatchRig::Client& client) {
    std::vector<CharacterMotor*> found;
    client.Do([&] {
        for (CharacterMotor* character : Object::FindObjectsOfType<CharacterMotor>()) {
            if (Network::Client().OwnerOf(character->ViewId()) == 0) {
                found.push_back(character);
            }
        }
    });
    return found;
}

TEST_F(ActorsOnline, FightersTopARoomUpMakeWayForPeopleAndStayWhenTheMasterLeaves) {
    // The first player makes the room asking for two fighters: three players in all.
    Start({.navMesh = true, .fighters = true}, 1, GameMode::PvPsandbox);
    test::MatchRig::Client& maker = *players[0];
    ASSERT_TRUE(rig.StepUntil([&] { return RoomCharacters(maker).size() == 2; }));
    for (CharacterMotor* fighter : RoomCharacters(maker)) {
        maker.Do([&] {
            EXPECT_TRUE(fighter->IsMine());
            EXPECT_TRUE(fighter->isComputerFighter);
        });
    }
    // A person joins: one fighter leaves the room to them.
    test::MatchRig::Client& joiner = rig.AddClient("joiner");
    ASSERT_TRUE(rig.QuickPlay(joiner, GameMode::PvPsandbox));
    players.push_back(&joiner);
    ASSERT_TRUE(rig.StepUntil(
        [&] { return RoomCharacters(maker).size() == 1 && RoomCharacters(joiner).size() == 1; }));
    // The other client sees a player: a character it does not drive.
    const CharacterMotor& seen = *RoomCharacters(joiner).front();
    EXPECT_FALSE(seen.isComputerFighter);
    EXPECT_EQ(seen.GetComponent<ComputerFighter>(), nullptr);
    EXPECT_FALSE(seen.playerInfo.name.empty());

    // The maker leaves: the joiner is master now, drives the fighter left, and tops up again.
    maker.Do([&] { maker.Net().LeaveRoom(); });
    ASSERT_TRUE(rig.StepUntil([&] {
        const std::vector<CharacterMotor*> fighters = RoomCharacters(joiner);
        return fighters.size() == 2 &&
               std::all_of(fighters.begin(), fighters.end(), [](const CharacterMotor* f) {
                   return f->GetComponent<ComputerFighter>() != nullptr;
               });
    }));
    joiner.Do([&] {
        for (CharacterMotor* fighter : RoomCharacters(joiner)) {
            EXPECT_TRUE(fighter->IsMine());
        }
    });
}

} // namespace
} // namespace ruckus

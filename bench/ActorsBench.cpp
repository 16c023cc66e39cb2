/*
 * Times two costs of computer-controlled actors: building a map's navigation mesh, and stepping a
 * whole zombie match. The first benchmark loads one map per argument outside the timed loop and
 * rebuilds the mesh inside it. The second lets ZombieFight go from the menu scene through an
 * offline room into a running match, then times single engine steps and refills the zombies with
 * the clock stopped. Game time advances only through engine steps of 1/60 s, so setup that needs
 * several frames is waited for by stepping until a condition holds.
 */
#include "actors/BotController.h"
#include "actors/ComputerFighters.h"
#include "actors/MapNavMesh.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/ScreenManager.h"
#include "modes/ArenaScript.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/net/Network.h"
#include "platform/services/DataPaths.h"

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <string>

namespace ruckus {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The position in this list is the benchmark argument. The size is written out, so a name removed
// without lowering it leaves a null pointer, which std::string can't be built from.
constexpr std::array<const char*, 9> kMaps{"Dust", "City",    "TovelHouse",        "Battle",  "BattleGrenade",
                                           "Bhop", "Polygon", "BattleHouseZombie", "Survival"};
constexpr int kFighters = 8;
constexpr int kZombies = 20;

// The condition is tested before each step, so nothing runs if it already holds, and once more at
// the end, so a success on the last frame counts. The frame limit bounds the wait: 300 frames are
// five seconds of game time.
bool StepUntil(Engine& engine, const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame) {
        engine.Step(kFrame);
    }
    return done();
}

/// Building the navigation mesh of a shipped map from its colliders, for the character template's
/// walker, as the map does when it starts.
void BM_NavMeshBuild(benchmark::State& state) {
    Log::SetPrintLevel(LogType::Error);
    const std::string map = kMaps[static_cast<size_t>(state.range(0))];
    state.SetLabel(map);
    Engine engine({.name = "bench", .contentDir = DataPaths::ContentDir()});
    const EngineScope scope(engine);
    SceneLoader::Install(engine);
    engine.LoadScene(map);
    engine.Step(kFrame);
    const GameObject* rooster = Resources::Load("Characters/Rooster");
    const NavMeshSettings walker = rooster != nullptr ? MapNavMesh::WalkerOf(*rooster) : NavMeshSettings{};
    const MapNavMesh* navigation = Object::FindObjectOfType<MapNavMesh>();
    // Without a MapNavMesh in the scene the mask falls back to the value 1.
    const LayerMask layers(navigation != nullptr ? navigation->geometryLayers : 1u);
    int polygons = 0;
    for (auto _ : state) {
        // Gathering the collider geometry is timed along with the build, and so is freeing the
        // mesh at the end of each pass.
        const std::unique_ptr<NavMesh> mesh =
            NavMesh::Build(NavGeometry::FromStaticColliders(layers), walker);
        polygons = mesh != nullptr ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = polygons;
}
// DenseRange includes both ends, hence the minus one: arguments 0 to 8 for nine maps.
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, static_cast<int>(kMaps.size()) - 1)->Unit(benchmark::kMillisecond);

/// An offline zombie match of the shipped content in the zombie house: eight computer fighters
/// and twenty zombies hunting, walking on the navigation mesh and fighting.
class ZombieFight {
public:
    ZombieFight() : engine({.name = "bench", .contentDir = DataPaths::ContentDir()}), scope(engine) {
        Log::SetPrintLevel(LogType::Error);
        SceneLoader::Install(engine);
        engine.LoadScene("MainMenu");
        StepUntil(
            engine,
            [] {
                return DataModel::isPrefabsLoaded() && MultiplayerController::instance() &&
                       ScreenManager::IsReadyForMatch();
            },
            300);
        // The offline room, game type and requested fighters are all set before the level loads,
        // so they are in place when the match starts.
        Network::SetOfflineMode(true);
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
        MultiplayerController::gameType() = GameMode::ZombieApocalypse;
        ComputerFighters::Requested() = {kFighters, FighterDifficulty::Normal};
        Network::LoadLevel("BattleHouseZombie");
        StepUntil(
            engine, [] { return GameController::instance() != nullptr; }, 100);
        MultiplayerController::instance()->JoinToTeam(TeamID::TeamA);
        // The extra one is the player who joined the team above: eight fighters and that player
        // make nine.
        StepUntil(
            engine, [] { return GameController::instance()->Players.size() >= kFighters + 1; }, 600);
        TopUpZombies();
        for (int frame = 0; frame < 120; ++frame) {
            engine.Step(kFrame);
        }
    }

    /// The zombies the fighters killed come back at the spawn points.
    void TopUpZombies() {
        const ArenaScript* arena = ArenaScript::instance();
        // An empty list must stop here, because its size is the divisor of the remainder below.
        if (arena == nullptr || !arena->ZombieSpawnPoints || arena->ZombieSpawnPoints->empty()) {
            return;
        }
        const auto& points = *arena->ZombieSpawnPoints;
        // The count is read once, at the start. With 17 bots left, i runs 17, 18, 19 and creates
        // Zombie2, Zombie3 and Zombie4, each at the next point in turn.
        for (size_t i = BotController::All().size(); i < static_cast<size_t>(kZombies); ++i) {
            const Transform* point = points[i % points.size()].Get();
            const std::string kind = "Actors/Zombie" + std::to_string(1 + i % 4);
            Network::InstantiateRoomObject(kind, point->Position(), Quaternion::Identity, 0);
        }
    }

    // Must stay declared before scope: members are built in this order, and scope is constructed
    // from engine.
    Engine engine;
    EngineScope scope;
};

/// One frame of game logic and physics with the fighters and the zombies.
void BM_FightersAndZombiesFrame(benchmark::State& state) {
    ZombieFight fight;
    for (auto _ : state) {
        fight.engine.Step(kFrame);
        // A shortfall of two is tolerated, so the clock is not stopped for every kill: 18 zombies
        // pass, while 17 bring three new ones.
        if (BotController::All().size() < static_cast<size_t>(kZombies) - 2) {
            state.PauseTiming();
            fight.TopUpZombies();
            state.ResumeTiming();
        }
    }
    state.counters["zombies"] = static_cast<double>(BotController::All().size());
    state.counters["characters"] = static_cast<double>(GameController::instance()->Players.size());
}
BENCHMARK(BM_FightersAndZombiesFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace ruckus

#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/services/DataPaths.h"
#include "sandbox/GameSavingManager.h"
#include "sandbox/InventoryObject.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace ruckus {
namespace {

constexpr int kObjects = 500;
constexpr float kFrame = 1.0f / 60.0f;
/// What players build with: crates and cones that fall and collide, walls, ramps and food.
constexpr std::array<const char*, 6> kMix{"Crate", "Cone", "WallBlock", "Ramp", "Burger", "Crate"};

/// The records of a built-up sandbox house: the mix in rows over the yard, at rest on the ground.
std::vector<SavedItem> BuiltUpYard() {
    std::vector<SavedItem> items;
    for (int i = 0; i < kObjects; ++i) {
        const Vector3 position{-22.0f + 2.2f * static_cast<float>(i % 21), 0.0f,
                               -22.0f + 2.0f * static_cast<float>(i / 21 % 23)};
        items.push_back({0,
                         0,
                         kMix[static_cast<size_t>(i) % kMix.size()],
                         position,
                         {0.0f, static_cast<float>(i * 37 % 360), 0.0f}});
    }
    return items;
}

/// The sandbox house in an offline room, as offline play has it.
class SandboxScene {
public:
    SandboxScene() {
        Log::SetPrintLevel(LogType::Error);
        SceneLoader::Install(engine);
        Network::SetOfflineMode(true);
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
        engine.LoadScene("TovelHouse");
        engine.Step(kFrame);
    }

    /// Spawns the records as the match controller does when a saved map starts.
    static int Restore(const std::vector<SavedItem>& items) {
        int spawned = 0;
        for (const SavedItem& item : items) {
            spawned +=
                Network::Instantiate(item._prefabName, item.pos, Quaternion::Euler(item.rot), 0) != nullptr;
        }
        return spawned;
    }

    Engine engine{{.name = "sandbox bench", .contentDir = DataPaths::ContentDir()}};
};

/// One frame of game logic and physics in the sandbox house with 500 placed objects, after they
/// have settled.
void BM_FrameWith500PlacedObjects(benchmark::State& state) {
    SandboxScene scene;
    if (SandboxScene::Restore(BuiltUpYard()) != kObjects) {
        state.SkipWithError("the TovelHouse map or the sandbox templates are missing from the content");
        return;
    }
    scene.engine.RunFrames(180, kFrame);
    for (auto _ : state) {
        scene.engine.Step(kFrame);
    }
    state.counters["objects"] = static_cast<double>(Object::FindObjectsOfType<InventoryObject>().size());
}
BENCHMARK(BM_FrameWith500PlacedObjects)->Unit(benchmark::kMicrosecond);

/// Restoring a saved map of 500 objects: reading its text and spawning every object, up to the
/// first frame that shows them.
void BM_Restore500ObjectSavedMap(benchmark::State& state) {
    SandboxScene scene;
    const std::string text = GameSavingManager::Write("TovelHouse", "Yard", BuiltUpYard());
    for (auto _ : state) {
        const std::optional<SavedGameInfo> info = GameSavingManager::Read(text);
        const int spawned = info ? SandboxScene::Restore(*info->items) : 0;
        scene.engine.Step(kFrame);
        state.PauseTiming();
        if (spawned != kObjects) {
            state.SkipWithError("the saved map did not restore every object");
        }
        for (InventoryObject* object : Object::FindObjectsOfType<InventoryObject>()) {
            Network::Destroy(object->GetGameObject());
        }
        scene.engine.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Restore500ObjectSavedMap)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ruckus

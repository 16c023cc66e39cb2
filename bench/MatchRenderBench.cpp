#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DataPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ruckus {
namespace {

constexpr int kCharacters = 14;
constexpr float kFrame = 1.0f / 60.0f;

/// A firefight's effects in front of the player (who stands at x = 20 looking towards -x): fires and smoke
/// that burn on, and explosions, blood and hit sparks that go off again every `kBurstFrames` frames.
constexpr int kBurstFrames = 40;

struct Firefight {
    std::vector<ParticleEffect*> bursts;

    void Add(const char* effect, Vector3 position, bool burning) {
        const GameObject* original = Resources::Load(effect);
        if (original == nullptr) {
            return;
        }
        GameObject& copy = Object::Instantiate(*original, position, Quaternion::Identity);
        for (ParticleEffect* part : copy.GetComponentsInChildren<ParticleEffect>()) {
            part->loop = burning;
            part->Play();
            if (!burning) {
                bursts.push_back(part);
            }
        }
    }

    void Step(int frame) const {
        if (frame % kBurstFrames == 0) {
            for (ParticleEffect* part : bursts) {
                part->Play();
            }
        }
    }
};

/// The Dust map (dressed) with its cameras, 14 characters from the character template and a
/// firefight's effects; the first character is the local player, whose first-person camera
/// draws the frame.
class MatchRenderScene {
public:
    MatchRenderScene() {
        Log::SetPrintLevel(LogType::Error);
        window = Window::Open({.title = "bench", .width = 1280, .height = 720, .hidden = true});
        if (!window) {
            return;
        }
        renderer = std::make_unique<RenderSystem>(*window);
        SceneLoader::Install(engine);
        engine.LoadScene("Dust");
        engine.Step(kFrame);
        const GameObject* rooster = Resources::Load("Rooster");
        GameController* controller = GameController::instance();
        for (int i = 0; i < kCharacters && rooster != nullptr && controller != nullptr; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCharacters;
            const Vector3 feet{20.0f * std::cos(angle), 0.1f, 20.0f * std::sin(angle)};
            GameObject& character =
                Object::Instantiate(*rooster, feet, Quaternion::Euler(0.0f, 270.0f - angle, 0.0f));
            if (i == 0) {
                controller->OurPlayer = Ref<CharacterMotor>(character.GetComponent<CharacterMotor>());
            }
        }
        firefight.Add("Effects/MolotovFire", {10.0f, 0.0f, -2.0f}, true);
        firefight.Add("Effects/SmokeGrenadeCloud", {4.0f, 0.0f, 3.0f}, true);
        firefight.Add("Effects/GrenadeExplosion", {8.0f, 0.5f, 1.0f}, false);
        firefight.Add("Effects/BloodParticles", {14.0f, 1.0f, -1.0f}, false);
        firefight.Add("Effects/BulletParticles", {13.0f, 1.0f, 1.0f}, false);
        firefight.Add("Effects/KillFX1", {11.0f, 0.0f, 2.0f}, false);
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
        }
    }

    /// One frame of play, then the picture drawn and read back.
    void Frame() {
        firefight.Step(frames++);
        engine.Step(kFrame);
        renderer->Render();
        renderer->ReadPixels(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }

    Engine engine{{.name = "match render bench", .contentDir = DataPaths::ContentDir()}};
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    Firefight firefight;
    PixelBuffer picture;
    int frames = 0;
};

// CPU time of one frame of an offline match as the player sees it: game logic and physics, then
// the dressed map, 14 characters, the effects of a firefight, the first-person weapon and the HUD
// drawn at 1280x720 and read back (so the software renderer's rasterising is inside the frame).
void BM_RenderedMatchFrameWith14Characters(benchmark::State& state) {
    MatchRenderScene scene;
    if (!scene.renderer) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["characters"] = static_cast<double>(Object::FindObjectsOfType<CharacterMotor>().size());
    state.counters["shapes"] = static_cast<double>(MeshRenderer::Enabled().size());
    size_t particles = 0;
    for (const ParticleEffect* part : Object::FindObjectsOfType<ParticleEffect>()) {
        particles += part->Sprites().size();
    }
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_RenderedMatchFrameWith14Characters)->Unit(benchmark::kMillisecond);
// The same frame's CPU time on every thread, the software renderer's rasterising threads
// included: what a machine of few cores pays for each frame of the window.
BENCHMARK(BM_RenderedMatchFrameWith14Characters)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same frame with the scene drawn at a percentage of the window's size and stretched under
// the full-size HUD, every thread's CPU: what the lower render scale saves a software renderer.
void BM_RenderedMatchFrameAtRenderScale(benchmark::State& state) {
    MatchRenderScene scene;
    if (!scene.renderer) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    scene.renderer->SetRenderScale(RenderScale::Fixed(static_cast<float>(state.range(0)) / 100.0f));
    for (auto _ : state) {
        scene.Frame();
    }
}
BENCHMARK(BM_RenderedMatchFrameAtRenderScale)
    ->Arg(100)
    ->Arg(70)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
} // namespace ruckus

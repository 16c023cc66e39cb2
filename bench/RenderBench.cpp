#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

namespace ruckus {
namespace {

constexpr int kShapes = 200;

// CPU time of one drawn frame of about 200 shapes on whatever GL the machine has (Mesa's software
// renderer on a machine without a GPU); the frame is read back so the GPU work is inside it.
void BM_RenderFrameOf200Shapes(benchmark::State& state) {
    Log::SetPrintLevel(LogType::Error);
    Engine engine;
    auto window = Window::Open({.title = "bench", .width = 1280, .height = 720, .hidden = true});
    if (!window) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    RenderSystem renderer(*window);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0.0f, 8.0f, -25.0f});
    eye.GetTransform().SetEulerAngles({15.0f, 0.0f, 0.0f});
    auto& ground = GameObject::Create("Ground").AddComponent<MeshRenderer>();
    ground.shape = PrimitiveType::Plane;
    ground.GetTransform().SetLocalScale({6.0f, 1.0f, 6.0f});
    for (int i = 0; i < kShapes; ++i) {
        GameObject& shape = GameObject::Create("Shape");
        auto& mesh = shape.AddComponent<MeshRenderer>();
        mesh.shape = static_cast<PrimitiveType>(i % 4);
        mesh.color = Color::HSVToRGB(static_cast<float>(i) / kShapes, 0.7f, 0.9f);
        shape.AddComponent<BlobShadow>();
        shape.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 2.0f - 20.0f, 1.0f, static_cast<float>(i / 20) * 3.0f});
    }
    for (auto _ : state) {
        renderer.Render();
        benchmark::DoNotOptimize(renderer.ReadPixels().pixels.data());
    }
}
BENCHMARK(BM_RenderFrameOf200Shapes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ruckus

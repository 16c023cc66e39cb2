#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <benchmark/benchmark.h>

namespace ruckus {
namespace {

constexpr int kObjects = 10000;

class Spinner : public ComponentBase<Spinner> {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::DeltaTime(); }
};

class Waiter : public ComponentBase<Waiter> {
public:
    int resumed = 0;
    void Start() override { StartRoutine(EveryFrame()); }

private:
    Routine EveryFrame() {
        while (true) {
            co_await NextFrame{};
            ++resumed;
        }
    }
};

template <class T>
void FrameWith(benchmark::State& state) {
    Log::SetPrintLevel(LogType::Warning);
    Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        GameObject::Create("Object").AddComponent<T>();
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.counters["objects"] = kObjects;
}

/// One frame with 10,000 components that each have an Update.
void BM_FrameWithUpdates(benchmark::State& state) {
    FrameWith<Spinner>(state);
}
BENCHMARK(BM_FrameWithUpdates)->Unit(benchmark::kMicrosecond);

/// One frame with 10,000 routines that each wait a frame in a loop.
void BM_FrameWithRoutines(benchmark::State& state) {
    FrameWith<Waiter>(state);
}
BENCHMARK(BM_FrameWithRoutines)->Unit(benchmark::kMicrosecond);

/// Reading the world position of a child of a moving parent: the cost of the cached pose.
void BM_ChildWorldPositionAfterParentMoves(benchmark::State& state) {
    Engine engine;
    Transform& parent = GameObject::Create("Parent").GetTransform();
    Transform& child = GameObject::Create("Child").GetTransform();
    child.SetParent(&parent);
    float x = 0.0f;
    for (auto _ : state) {
        parent.SetPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(child.Position());
    }
}
BENCHMARK(BM_ChildWorldPositionAfterParentMoves);

} // namespace
} // namespace ruckus

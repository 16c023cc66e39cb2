/*
 * Drives one engine through its frames and tracks which engine is current on the calling thread.
 * Step makes its engine current, advances the clock, then runs phase hooks, starts, fixed steps,
 * updates, scheduled calls and routines in a fixed order, leaving destruction, scene loading and
 * quit notices to the end. The frame passes walk lists of raw component pointers and check each
 * component's state just before calling it.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace ruckus {

namespace {

// One slot per thread, so engines stepped on different threads do not disturb each other's current
// engine.
thread_local Engine* current = nullptr;

// Game time is a sum of frame deltas; a fixed step due "now" must not slip a frame because the
// sum came out a hair short.
constexpr double kStepTolerance = 1e-6;

} // namespace

namespace detail {

// Indices are shared by the whole process, so a type has the same index in every engine; the
// atomic keeps them unique when threads first use different types at once.
size_t NextLocalIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

} // namespace detail

Engine::Engine(EngineConfig configuration)
    : config(std::move(configuration)), random(static_cast<uint32_t>(config.seed)),
      activeScene(std::make_unique<Scene>("", -1)),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // A step of zero would keep RunFixedSteps looping forever, so zero, negative and NaN values
    // fall back to 0.02.
    clock.fixedDeltaTime = config.fixedDeltaTime > 0.0f ? config.fixedDeltaTime : 0.02f;
    if (current == nullptr) {
        current = this;
    }
}

Engine::~Engine() {
    {
        // OnDestroy hooks and destructors of locals may call Engine::Current(), so this engine
        // must stay current until both are done.
        EngineScope scope(*this);
        DestroyEverything();
        // Services and statics go last, newest first: older ones may be used by newer ones.
        while (!localsInOrder.empty()) {
            localsInOrder.pop_back();
        }
    }
    if (current == this) {
        current = nullptr;
    }
}

Engine& Engine::Current() {
    if (current == nullptr) {
        Log::Error("core", "no engine is current: make an Engine or open an EngineScope first");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

EngineScope::EngineScope(Engine& engine) : previous(current) {
    current = &engine;
}

EngineScope::~EngineScope() {
    current = previous;
}

Subscription Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    return phaseHooks[static_cast<size_t>(phase)].Add(std::move(hook));
}

void Engine::SetTimeScale(float scale) {
    // Written as a negated comparison because NaN fails every comparison and is refused along with
    // negatives.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Warning("core", "time scale {} refused; it stays {}", scale, clock.timeScale);
        return;
    }
    clock.timeScale = scale;
}

void Engine::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("core", "fixed step {} refused; it stays {}", seconds, clock.fixedDeltaTime);
        return;
    }
    clock.fixedDeltaTime = seconds;
}

double Engine::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

void Engine::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        Step(deltaTime);
    }
}

void Engine::Step(float deltaTime) {
    EngineScope scope(*this);
    AdvanceClock(deltaTime);
    phaseHooks[static_cast<size_t>(FramePhase::FrameStart)].Raise();
    phaseHooks[static_cast<size_t>(FramePhase::Network)].Raise();
    RunStarts();
    RunFixedSteps();
    // The second pass lets components enabled during the fixed steps get Start before this frame's
    // Update.
    RunStarts();
    RunFrameHook(updaters, [](Component& component) { component.Update(); });
    RunScheduledCalls();
    ResumeRoutines();
    phaseHooks[static_cast<size_t>(FramePhase::Animation)].Raise();
    RunFrameHook(lateUpdaters, [](Component& component) { component.LateUpdate(); });
    phaseHooks[static_cast<size_t>(FramePhase::UI)].Raise();
    phaseHooks[static_cast<size_t>(FramePhase::Render)].Raise();
    ProcessDestroys();
    ProcessSceneLoad();
    NotifyQuit();
    phaseHooks[static_cast<size_t>(FramePhase::FrameEnd)].Raise();
}

void Engine::AdvanceClock(float deltaTime) {
    if (!(deltaTime >= 0.0f) || !std::isfinite(deltaTime)) {
        Log::Warning("core", "frame time {} refused; the frame runs with 0", deltaTime);
        deltaTime = 0.0f;
    }
    // Clamping comes before scaling: with the default limit, a 1 s frame at time scale 2 gives an
    // unscaled delta of about 0.333 and a game delta of about 0.667.
    deltaTime = std::min(deltaTime, config.maximumDeltaTime);
    ++clock.frameCount;
    clock.unscaledDeltaTime = deltaTime;
    clock.deltaTime = deltaTime * clock.timeScale;
    clock.time += clock.deltaTime;
}

void Engine::RunFixedSteps() {
    const float frameDelta = clock.deltaTime;
    // Time left over carries into later frames. With a 0.02 step and 0.05 of game time, steps run
    // at 0.02 and 0.04, and the remaining 0.01 waits. At time scale 0 game time stands still, so
    // no new step falls due.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + kStepTolerance) {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        clock.deltaTime = clock.fixedDeltaTime;
        RunFrameHook(fixedUpdaters, [](Component& component) { component.FixedUpdate(); });
        phaseHooks[static_cast<size_t>(FramePhase::Physics)].Raise();
        clock.inFixedStep = false;
        clock.deltaTime = frameDelta;
    }
}

void Engine::RunStarts() {
    // Starts may enable more components; those wait for the next pass.
    const size_t count = startQueue.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = startQueue[i];
        if (component == nullptr) {
            continue;
        }
        // The entry is emptied before any hook runs, and the erase below drops only such entries,
        // keeping those queued meanwhile. A component found inactive here is queued again by
        // EnableIfActive when it is next enabled.
        startQueue[i] = nullptr;
        component->startQueued = false;
        if (component->started || !component->IsActiveAndEnabled()) {
            continue;
        }
        component->started = true;
        component->Start();
    }
    std::erase(startQueue, nullptr);
}

template <class Hook>
void Engine::RunFrameHook(std::vector<Component*>& list, Hook hook) {
    // Components added during the pass join the next one; the list may grow meanwhile.
    const size_t count = list.size();
    // Indexing survives a reallocation when a hook adds components. Ticks is asked at the moment
    // of the call, so a component disabled earlier in the same pass is skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->Ticks()) {
            hook(*component);
        }
    }
}

void Engine::NotifyQuit() {
    if (!quitRequested || quitNotified) {
        return;
    }
    quitNotified = true;
    // Handlers may create or destroy objects, so weak references are gathered first and tested
    // again before each call. Disabled components are told too, as long as they are awake.
    std::vector<Ref<Component>> everyone;
    for (const auto& object : objects) {
        for (const auto& component : object->components) {
            if (component->awoken) {
                everyone.emplace_back(component.get());
            }
        }
    }
    for (const Ref<Component>& component : everyone) {
        if (component) {
            component->OnApplicationQuit();
        }
    }
}

} // namespace ruckus

#pragma once

#include "platform/core/EngineConfig.h"
#include "platform/core/Event.h"
#include "platform/core/FrameClock.h"
#include "platform/core/FramePhase.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Placement.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/RandomGenerator.h"
#include "platform/math/Vector3.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class Component;
class GameObject;
class Object;
class Transform;

namespace detail {

struct RoutineControl;

/// A type-erased EngineLocal value.
struct LocalSlot {
    virtual ~LocalSlot() = default;
};

size_t NextLocalIndex();

template <class T>
size_t LocalIndex() {
    static const size_t index = NextLocalIndex();
    return index;
}

} // namespace detail

/// One headless, deterministic game engine: its scenes and objects, its clock, its frame loop and
/// its per-engine singletons. Several engines can live in one process (tests step two or three
/// game clients in turn); the static facades (Time, SceneManager, Random, ...) resolve through
/// Engine::Current().
///
///     Engine engine({.name = "client1", .contentDir = "content"});
///     GameObject& player = GameObject::Create("Player");
///     player.AddComponent<CharacterMotor>();      // Awake and OnEnable run here
///     player.GetTransform().SetPosition({0, 1, 0});
///     engine.RunFrames(60, 1.0f / 60.0f);           // Start, then 60 Updates
///
///     class Blinker : public ComponentBase<Blinker> {   // include "platform/core/ComponentBase.h"
///     public:
///         float period = 0.5f;                      // copied when a template is instantiated
///         Ref<GameObject> lamp;                     // a weak reference: null once lamp is destroyed
///         void Start() override { StartRoutine(Blink()); }
///     private:
///         Routine Blink() {
///             while (lamp) {
///                 co_await WaitSeconds{period};     // game time
///                 if (lamp) { lamp->SetActive(!lamp->ActiveSelf()); }
///             }
///         }
///     };
///
///     GameObject& prefab = GameObject::CreateTemplate("Blinker");   // or from content by name
///     Blinker& copy = Object::Instantiate(*prefab.GetComponent<Blinker>(), {0, 2, 0}, Quaternion::Identity);
///     Object::Destroy(copy.GetGameObject(), 3.0f);  // at the end of the frame 3 s from now
///     EngineLocal<MyStatics>().someEvent.Raise(); // per-engine "statics" (EngineLocal.h)
///
/// The first engine constructed while none is current becomes current; Step makes its engine
/// current for the frame; EngineScope switches explicitly.
class Engine {
public:
    /// Builds the scene named name (a scene loaded by SceneManager); false if it cannot.
    using SceneBuilder = std::function<bool(Engine&, std::string_view name)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine whose frame is running, or that an EngineScope made current. Asserts that one is.
    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& Config() const { return config; }

    /// Runs one frame of deltaTime seconds (before time scaling), in this order:
    ///  1. FramePhase::FrameStart and FramePhase::Network hooks (input, message dispatch);
    ///  2. fixed steps of fixedDeltaTime, as many as game time has caught up with (0..n): each
    ///     runs FixedUpdate, then the FramePhase::Physics hook (simulation and its trigger and
    ///     collision callbacks); inside, Time::DeltaTime() is the fixed step;
    ///  3. Start of components that have not started, then Update;
    ///  4. scheduled calls (Invoke) that came due, then routines whose waits are over;
    ///  5. FramePhase::Animation hook;
    ///  6. LateUpdate;
    ///  7. FramePhase::UI and FramePhase::Render hooks;
    ///  8. destruction of objects destroyed this frame and of delayed destroys that came due,
    ///     then a requested scene load, OnApplicationQuit after Quit, and FramePhase::FrameEnd.
    /// Start also runs before the fixed steps for components enabled since the last frame.
    void Step(float deltaTime);
    /// Steps frames frames of deltaTime each, as fast as possible (no real-time waiting).
    void RunFrames(int frames, float deltaTime);

    /// Plugs a subsystem into a phase of the frame; hooks of a phase run in the order added.
    [[nodiscard]] Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook);

    /// This engine's single T (see EngineLocal).
    template <class T>
    T& Local();

    const FrameClock& Clock() const { return clock; }
    /// Scales game time, DeltaTime and the fixed steps; 0 pauses them. Negative or NaN is refused.
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    /// Seconds of real time since this engine was made.
    double RealtimeSinceStartup() const;
    RandomGenerator& Rng() { return random; }

    /// The scene that new objects go to.
    Scene& ActiveScene() { return *activeScene; }
    /// The objects marked to survive scene loads.
    Scene& PersistentScene() { return *persistentScene; }
    /// Requests a scene load at the end of the frame: every object that does not survive scene
    /// loads is destroyed (OnDestroy runs), then the builder builds the new scene, whose Awakes
    /// and OnEnables all run before sceneLoaded is raised. False (with a log line) for a name
    /// not in a non-empty scene list.
    bool LoadScene(std::string_view name);
    /// Loads the scene at buildIndex of the scene list.
    bool LoadScene(int buildIndex);
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }
    /// The scenes in build order; a scene's build index is its position here (-1 if absent).
    void SetSceneList(std::vector<std::string> names) { sceneList = std::move(names); }
    const std::vector<std::string>& SceneList() const { return sceneList; }
    int BuildIndexOf(std::string_view sceneName) const;
    Event<Scene&>& SceneLoaded() { return sceneLoaded; }

    /// Asks the application to quit: OnApplicationQuit runs at the end of this frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    /// Live objects, templates included.
    size_t ObjectCount() const { return objects.size(); }
    /// Routines started and neither finished nor stopped.
    size_t RunningRoutineCount() const;

private:
    friend class ActivationBatch;
    friend class Component;
    friend class EngineScope;
    friend class GameObject;
    friend class Object;
    friend class Transform;

    struct ScheduledCall {
        Component* owner = nullptr;
        std::string key;
        double due = 0.0;
        double period = 0.0;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::shared_ptr<detail::Lifetime> target;
        double due = 0.0;
    };

    // Frame (Engine.cpp).
    void AdvanceClock(float deltaTime);
    void RunFixedSteps();
    void RunStarts();
    template <class Hook>
    void RunFrameHook(std::vector<Component*>& list, Hook hook);
    void RunScheduledCalls();
    void ResumeRoutines();
    void NotifyQuit();

    // Objects (EngineObjects.cpp).
    GameObject& CreateObject(std::string name, bool isTemplate);
    GameObject& InstantiateTree(const GameObject& original, const Placement& placement, const Object* track,
                                Object** trackedCopy);
    void Adopt(std::unique_ptr<GameObject> object);
    void RequestDestroy(Object& object, float delaySeconds);
    void MarkPersistent(Object& object);
    void ProcessDestroys();
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void DeleteDead();
    void DestroyEverything();

    // Activation (EngineActivation.cpp).
    void OnComponentAdded(Component& component);
    void OnEnabledChanged(Component& component);
    /// Brings the components of root's tree in line with their objects' active state.
    void SyncActivation(GameObject& root);
    void AwakeTree(const std::vector<GameObject*>& tree);
    void EnableTree(const std::vector<GameObject*>& tree);
    void Deactivate(GameObject& object);
    void Awaken(Component& component);
    void EnableIfActive(Component& component);
    void ReleaseHeldActivations();

    // Routines and scheduled calls (EngineRoutines.cpp).
    void Register(std::shared_ptr<detail::RoutineControl> routine) { routines.push_back(std::move(routine)); }
    void Schedule(ScheduledCall call) { scheduled.push_back(std::move(call)); }
    void SweepRoutines();

    // Scenes (EngineScenes.cpp).
    void ProcessSceneLoad();

    EngineConfig config;
    FrameClock clock;
    RandomGenerator random;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    Engine* previousCurrent = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;

    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> startQueue;

    std::vector<std::shared_ptr<detail::RoutineControl>> routines;
    bool routinesToSweep = false;
    std::vector<ScheduledCall> scheduled;
    bool scheduledToSweep = false;

    std::vector<std::shared_ptr<detail::Lifetime>> pendingDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<GameObject*> deadObjects;
    bool deadRoots = false;
    std::vector<Component*> deadComponents;

    int activationHolds = 0;
    std::vector<std::shared_ptr<detail::Lifetime>> heldActivations;

    std::array<Event<>, kFramePhaseCount> phaseHooks;

    SceneBuilder sceneBuilder;
    std::vector<std::string> sceneList;
    std::optional<std::string> pendingScene;
    Event<Scene&> sceneLoaded;

    bool quitRequested = false;
    bool quitNotified = false;

    template <class T>
    struct LocalValue final : detail::LocalSlot {
        T value;
    };
    std::vector<std::unique_ptr<detail::LocalSlot>> localsInOrder;
    std::vector<void*> localsByIndex;
};

template <class T>
T& Engine::Local() {
    const size_t index = detail::LocalIndex<T>();
    if (index < localsByIndex.size() && localsByIndex[index] != nullptr) {
        return *static_cast<T*>(localsByIndex[index]);
    }
    // T's constructor may itself ask for other locals, so nothing is held across it.
    auto slot = std::make_unique<LocalValue<T>>();
    T& value = slot->value;
    localsInOrder.push_back(std::move(slot));
    if (localsByIndex.size() <= index) {
        localsByIndex.resize(index + 1, nullptr);
    }
    localsByIndex[index] = &value;
    return value;
}

} // namespace ruckus

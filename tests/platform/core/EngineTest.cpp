/*
 * Checks that several engines can live in one process without mixing their objects, per-type
 * locals, clocks, routines or random numbers, and that one engine runs its frame in a fixed order.
 * EngineScope or Step selects the engine that static calls such as GameObject::Create, EngineLocal
 * and Time act on. Small components and structs record what happens, either in a log the test owns
 * or in the locals of an engine.
 */
#include "platform/core/Engine.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using Log = std::vector<std::string>;

struct Score {
    int points = 0;
};

/// Statics of a game manager: the instance and a notification, one set per engine.
struct ManagerStatics {
    Ref<Component> instance;
    Event<int> scored;
};

class Manager : public ComponentBase<Manager> {
public:
    // Writes to the locals of the engine that is current when the object wakes, so each engine has
    // its own instance.
    void Awake() override { EngineLocal<ManagerStatics>().instance = this; }
};

/// Writes to the log when the engine destroys it, to check the order of teardown.
struct Witness {
    Log* log = nullptr;
    std::string name;
    ~Witness() {
        // A default-constructed witness has no log and stays silent. One that has been given a log
        // writes its name when destroyed, and this includes temporaries.
        if (log != nullptr) {
            log->push_back(name);
        }
    }
};
// Locals are looked up by type, so two distinct types are needed to get two locals in one engine.
struct FirstWitness : Witness {};
struct SecondWitness : Witness {};

// The test must set log before the first step, since the hooks use the pointer without checking
// it.
class Stepper : public ComponentBase<Stepper> {
public:
    Log* log = nullptr;
    void FixedUpdate() override {
        log->push_back("fixed dt=" + std::to_string(Time::DeltaTime()) +
                       " t=" + std::to_string(Time::GameTime()));
    }
    void Update() override { log->push_back("update dt=" + std::to_string(Time::DeltaTime())); }
    void OnDestroy() override { log->push_back("object destroyed"); }
};

TEST(EngineTest, TwoEnginesInOneProcessDoNotSeeEachOthersObjectsOrLocals) {
    Engine first({.name = "first"});
    Engine second({.name = "second"});
    GameObject* inFirst = nullptr;
    GameObject* inSecond = nullptr;
    {
        const EngineScope scope(first);
        inFirst = &GameObject::Create("Player");
        inFirst->AddComponent<Manager>();
        EngineLocal<Score>().points = 1;
    }
    {
        const EngineScope scope(second);
        inSecond = &GameObject::Create("Player");
        EngineLocal<Score>().points = 2;
        EXPECT_EQ(GameObject::Find("Player"), inSecond);
        // The first engine's Manager has already set its instance, but the second engine sees its
        // own empty statics.
        EXPECT_FALSE(EngineLocal<ManagerStatics>().instance);
    }
    const EngineScope scope(first);
    EXPECT_EQ(GameObject::Find("Player"), inFirst);
    EXPECT_EQ(EngineLocal<Score>().points, 1);
    EXPECT_TRUE(EngineLocal<ManagerStatics>().instance);
    EXPECT_EQ(Object::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(&first.Local<Score>(), &EngineLocal<Score>());
    EXPECT_EQ(second.Local<Score>().points, 2);
}

/// Counts the frames its routine has seen, by the engine's own clock.
class FrameCounter : public ComponentBase<FrameCounter> {
public:
    int resumed = 0;
    int64_t lastFrame = 0;
    void Start() override { StartRoutine(Count()); }

private:
    // The first run, from Start, goes as far as the wait, so resumed is one less than the number
    // of frames stepped.
    Routine Count() {
        while (true) {
            co_await NextFrame{};
            ++resumed;
            lastFrame = Time::FrameCount();
        }
    }
};

TEST(EngineTest, EnginesSteppedInTurnRunOnlyTheirOwnRoutines) {
    Engine first;
    Engine second;
    FrameCounter* counters[2] = {};
    Engine* engines[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        const EngineScope scope(*engines[i]);
        counters[i] = &GameObject::Create("Counter").AddComponent<FrameCounter>();
    }
    for (int frame = 0; frame < 5; ++frame) {
        first.Step(0.02f);
        // The second engine steps when frame is 0, 2 and 4. Its three frames give two resumes,
        // while the first engine's five give four.
        if (frame % 2 == 0) {
            second.Step(0.02f);
        }
    }
    EXPECT_EQ(counters[0]->resumed, 4);
    EXPECT_EQ(counters[0]->lastFrame, 5);
    EXPECT_EQ(counters[1]->resumed, 2);
    EXPECT_EQ(counters[1]->lastFrame, 3);
}

TEST(EngineTest, StepMakesItsEngineCurrentForTheFrame) {
    Engine first;
    Engine second;
    std::vector<Engine*> seen;
    const Subscription hook =
        second.AddPhaseHook(FramePhase::Network, [&] { seen.push_back(&Engine::Current()); });
    second.Step(0.02f);
    EXPECT_EQ(seen, (std::vector<Engine*>{&second}));
    // Step makes its engine current just for the frame; afterwards the first engine is current
    // again.
    EXPECT_EQ(&Engine::Current(), &first);
    EXPECT_EQ(second.Clock().frameCount, 1);
    EXPECT_EQ(first.Clock().frameCount, 0);
}

TEST(EngineTest, EachEngineDrawsItsOwnSeededRandomSequence) {
    Engine first({.seed = 5});
    Engine second({.seed = 5});
    float a = 0;
    float b = 0;
    {
        const EngineScope scope(first);
        a = Random::Value();
    }
    {
        const EngineScope scope(second);
        b = Random::Value();
    }
    // With one shared sequence, the second draw would be the next number instead of the same one.
    EXPECT_EQ(a, b);
}

TEST(EngineTest, LocalsGoAfterTheObjectsNewestFirst) {
    // Declared outside the block because the engine's teardown writes to it.
    Log log;
    {
        Engine engine;
        Stepper& stepper = GameObject::Create("S").AddComponent<Stepper>();
        stepper.log = &log;
        EngineLocal<FirstWitness>() = {{&log, "first local"}};
        EngineLocal<SecondWitness>() = {{&log, "second local"}};
        // Each assignment above destroys a temporary witness that already holds the log, so those
        // entries are removed before the teardown is recorded.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"object destroyed", "second local", "first local"}));
}

TEST(EngineTest, FixedStepsCatchUpWithGameTimeAndReadTheFixedDelta) {
    Log log;
    Engine engine;
    GameObject::Create("S").AddComponent<Stepper>().log = &log;
    std::vector<int> stepsPerFrame;
    int steps = 0;
    const Subscription physics = engine.AddPhaseHook(FramePhase::Physics, [&] { ++steps; });
    for (int frame = 0; frame < 4; ++frame) {
        steps = 0;
        engine.Step(0.05f);
        stepsPerFrame.push_back(steps);
    }
    // Fixed steps come every 0.02 seconds. At time 0.05, those for 0.02 and 0.04 are due; at 0.10,
    // those for 0.06, 0.08 and 0.10 are, giving 2 and then 3.
    EXPECT_EQ(stepsPerFrame, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(log[0], "fixed dt=0.020000 t=0.020000");
    EXPECT_EQ(log[1], "fixed dt=0.020000 t=0.040000");
    EXPECT_EQ(log[2], "update dt=0.050000");

    engine.SetTimeScale(0);
    steps = 0;
    engine.Step(0.05f);
    EXPECT_EQ(steps, 0);
    engine.SetTimeScale(2);
    engine.Step(0.05f);
    // Double speed turns 0.05 into 0.10 seconds of game time, which is five fixed steps.
    EXPECT_EQ(steps, 5);
}

TEST(EngineTest, PhasesRunInFrameOrder) {
    Engine engine;
    Log log;
    std::vector<Subscription> hooks;
    for (const auto& [phase, name] :
         {std::pair{FramePhase::FrameEnd, "end"}, std::pair{FramePhase::Render, "render"},
          std::pair{FramePhase::UI, "ui"}, std::pair{FramePhase::Animation, "animation"},
          std::pair{FramePhase::Physics, "physics"}, std::pair{FramePhase::Network, "network"},
          std::pair{FramePhase::FrameStart, "start"}}) {
        // Hooks are added in reverse, so the expected order can't come from the order of
        // registration.
        hooks.push_back(
            engine.AddPhaseHook(phase, [&log, name = std::string(name)] { log.push_back(name); }));
    }
    // A frame of 0.02 seconds holds exactly one fixed step, so "physics" appears once.
    engine.Step(0.02f);
    EXPECT_EQ(log, (Log{"start", "network", "physics", "animation", "ui", "render", "end"}));
}

TEST(EngineTest, BadFrameTimesAndTimeScalesAreRefused) {
    Engine engine({.maximumDeltaTime = 0.1f});
    engine.Step(-1.0f);
    EXPECT_EQ(engine.Clock().time, 0.0);
    engine.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine.Clock().time, 0.0);
    engine.Step(5.0f);
    EXPECT_NEAR(engine.Clock().time, 0.1, 1e-6);
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Time::SetFixedDeltaTime(0);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    // The refused frames moved no time but still counted; the 5-second frame was cut to the
    // maximum of 0.1.
    EXPECT_EQ(Time::FrameCount(), 3);
}

} // namespace
} // namespace ruckus

/*
 * Checks coroutines that run on a component: when they start, when each kind of wait resumes, and
 * what ends them. Runner supplies the routines, and Note stamps every entry with the frame number,
 * so a test can read from the log exactly when a line ran. StartRoutine runs the body to its first
 * wait at once, in the current frame, and later steps resume it between Update and LateUpdate.
 * Stopping a routine, destroying its component or deactivating its object frees its frame, which
 * FrameGuard counts.
 */
#include "platform/core/Routine.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using Log = std::vector<std::string>;

/// Counts destruction, to see that a stopped routine's frame (and its locals) is freed.
struct FrameGuard {
    // Points to a counter owned by the fixture, because the guard itself disappears along with the
    // routine.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Its methods write through log without a null check, so log must be set before the first frame;
// the fixture's Add does that.
class Runner : public ComponentBase<Runner> {
public:
    Log* log = nullptr;
    int* framesFreed = nullptr;
    bool flag = false;

    void Update() override { log->push_back("Update " + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { log->push_back("LateUpdate " + std::to_string(Time::FrameCount())); }

    void Note(const std::string& what) const {
        log->push_back(what + " " + std::to_string(Time::FrameCount()));
    }

    Routine EveryFrame(int times) {
        for (int i = 0; i < times; ++i) {
            Note("tick");
            co_await NextFrame{};
        }
        Note("done");
    }
    Routine Frames(int frames) {
        Note("before");
        co_await WaitFrames{frames};
        Note("after");
    }
    Routine Seconds(float seconds) {
        co_await WaitSeconds{seconds};
        Note("waited");
    }
    Routine Until() {
        // The condition is tested before suspending, so a flag that is already true lets the
        // routine go straight on.
        co_await WaitUntil{[this] { return flag; }};
        Note("until");
        co_await WaitWhile{[this] { return flag; }};
        Note("while");
    }
    Routine Guarded() {
        // Lives in the coroutine's frame. The loop below never ends, so its destructor can run
        // only when the frame is destroyed from outside.
        const FrameGuard guard{framesFreed};
        while (true) {
            co_await NextFrame{};
            Note("guarded");
        }
    }
    Routine Inner() {
        Note("inner start");
        co_await NextFrame{};
        Note("inner end");
    }
    Routine Outer() {
        Note("outer start");
        co_await Inner();
        Note("outer middle");
        co_await Inner();
        Note("outer end");
    }
    Routine Immediate() {
        Note("immediate");
        co_return;
    }
    Routine NestedImmediate() {
        co_await Immediate();
        Note("after immediate");
        co_await NextFrame{};
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The log and the counter come before the engine so that they outlive it: routines still alive
    // at shutdown may run their guards then. The object and the runner come after it because
    // creating them needs an engine.
    Log log;
    int framesFreed = 0;
    Engine engine;
    GameObject& object = GameObject::Create("Runner");
    Runner& runner = Add(object);

    Runner& Add(GameObject& target) {
        Runner& added = target.AddComponent<Runner>();
        added.log = &log;
        added.framesFreed = &framesFreed;
        return added;
    }
    void Step(int frames = 1) { engine.RunFrames(frames, 0.1f); }
    bool Logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesAfterUpdate) {
    const RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(2));
    EXPECT_EQ(log, (Log{"tick 0"}));
    EXPECT_TRUE(handle.Running());
    Step(3);
    // The first tick belongs to frame 0, before any step. The second comes after Update 1; in
    // frame 2 the loop is finished, so the routine notes "done" and ends, leaving frame 3 without
    // an entry from it.
    EXPECT_EQ(log, (Log{"tick 0", "Update 1", "tick 1", "LateUpdate 1", "Update 2", "done 2", "LateUpdate 2",
                        "Update 3", "LateUpdate 3"}));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitFramesCountsFrames) {
    Step();
    // Started in frame 1, so a wait of three frames ends in frame 4.
    runner.StartRoutine(runner.Frames(3));
    Step(2);
    EXPECT_FALSE(Logged("after 3"));
    Step();
    EXPECT_TRUE(Logged("after 4"));
}

TEST_F(RoutineTest, WaitSecondsUsesScaledGameTime) {
    runner.StartRoutine(runner.Seconds(0.3f));
    Step(2);
    // Two frames of 0.1 s make 0.2 s, short of 0.3; the third reaches it.
    EXPECT_FALSE(Logged("waited 2"));
    Step();
    EXPECT_TRUE(Logged("waited 3"));

    log.clear();
    engine.SetTimeScale(0.5f);
    // The frame counter stands at 3 here, so the wait ends in frame 9 and not in frame 8.
    runner.StartRoutine(runner.Seconds(0.3f)); // six frames of 0.05 s
    Step(5);
    EXPECT_FALSE(Logged("waited 8"));
    Step();
    EXPECT_TRUE(Logged("waited 9"));
}

TEST_F(RoutineTest, AZeroSecondWaitStillWaitsAFrame) {
    runner.StartRoutine(runner.Seconds(0));
    // Zero seconds still suspends: nothing is noted inside StartRoutine itself.
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_TRUE(Logged("waited 1"));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
    runner.StartRoutine(runner.Until());
    Step(2);
    EXPECT_FALSE(Logged("until 2"));
    runner.flag = true;
    Step();
    EXPECT_TRUE(Logged("until 3"));
    // In frame 3 the routine passes the first wait and reaches WaitWhile with the flag still true,
    // so it is held until the flag is cleared for frame 4.
    EXPECT_FALSE(Logged("while 3"));
    runner.flag = false;
    Step();
    EXPECT_TRUE(Logged("while 4"));
}

TEST_F(RoutineTest, AConditionThatAlreadyHoldsDoesNotWait) {
    runner.flag = true;
    runner.StartRoutine(runner.Until());
    EXPECT_TRUE(Logged("until 0"));
}

TEST_F(RoutineTest, StoppingFreesTheFrame) {
    const RoutineHandle handle = runner.StartRoutine(runner.Guarded());
    Step();
    EXPECT_TRUE(Logged("guarded 1"));
    runner.StopRoutine(handle);
    EXPECT_FALSE(handle.Running());
    Step();
    EXPECT_FALSE(Logged("guarded 2"));
    // The guard's destructor ran exactly once, so the locals were released although the loop had
    // not ended.
    EXPECT_EQ(framesFreed, 1);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThisComponentsRoutines) {
    Runner& other = Add(object);
    runner.StartRoutine(runner.Guarded());
    runner.StartRoutine(runner.Guarded());
    other.StartRoutine(other.EveryFrame(5));
    runner.StopAllRoutines();
    Step();
    EXPECT_EQ(framesFreed, 2);
    EXPECT_TRUE(Logged("tick 1"));
    // What is left is the other component's routine, which shares the object but not the owner;
    // its five ticks are not over after one frame.
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndOnDeactivation) {
    runner.StartRoutine(runner.Guarded());
    Object::Destroy(runner);
    Step();
    EXPECT_EQ(framesFreed, 1);

    GameObject& pooled = GameObject::Create("Pooled");
    Runner& bullet = Add(pooled);
    bullet.StartRoutine(bullet.Guarded());
    pooled.SetActive(false);
    // This is frame 2. Both guarded routines have ended by now, one with its destroyed component
    // and one with its deactivated object, so "guarded 2" must not appear.
    Step();
    EXPECT_EQ(framesFreed, 2);
    EXPECT_FALSE(Logged("guarded 2"));
}

TEST_F(RoutineTest, RoutinesKeepRunningWhileTheComponentIsDisabled) {
    runner.StartRoutine(runner.EveryFrame(3));
    // Disabling stops Update but not the routine; only deactivating the object or destroying the
    // component does that. With three ticks in frames 0 to 2, "done" falls in frame 3.
    runner.SetEnabled(false);
    Step(3);
    EXPECT_TRUE(Logged("done 3"));
    EXPECT_FALSE(Logged("Update 1"));
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    object.SetActive(false);
    const RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(1));
    EXPECT_FALSE(handle.Running());
    // The body does not run even to its first wait, so there is no "tick 0".
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    // Keeps Update and LateUpdate entries out of the log, so it holds the routines' lines alone.
    runner.SetEnabled(false);
    const RoutineHandle handle = runner.StartRoutine(runner.Outer());
    Step(3);
    // When the inner routine ends, the outer one goes on in the same frame and starts the next
    // inner one there too. Two inner waits therefore cost two frames in total, not more.
    EXPECT_EQ(log, (Log{"outer start 0", "inner start 0", "inner end 1", "outer middle 1", "inner start 1",
                        "inner end 2", "outer end 2"}));
    EXPECT_FALSE(handle.Running());
    runner.StartRoutine(runner.NestedImmediate());
    // Immediate finishes without suspending, so its caller continues at once and the entry is
    // written before StartRoutine returns, in frame 3.
    EXPECT_TRUE(Logged("after immediate 3"));
}

TEST_F(RoutineTest, StoppingTheOuterRoutineFreesTheNestedOne) {
    const RoutineHandle handle = runner.StartRoutine(runner.Outer());
    // The outer routine is suspended inside Inner at this point, so stopping it has to end both.
    runner.StopRoutine(handle);
    Step(3);
    EXPECT_FALSE(Logged("inner end 1"));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineOnAnotherComponentOutlivesTheObjectItWorksOn) {
    GameObject& manager = GameObject::Create("Pool");
    Runner& keeper = Add(manager);
    GameObject& target = GameObject::Create("Bullet");
    const Ref<GameObject> targetRef = target;
    // The lambda captures nothing and gets its state as parameters. Parameters are copied into the
    // coroutine's frame, while captures would stay in the temporary lambda object, which is gone
    // before the routine resumes.
    keeper.StartRoutine([](Ref<GameObject> watched, Runner* self) -> Routine {
        co_await WaitFrames{2};
        self->Note(watched ? "still there" : "gone");
    }(targetRef, &keeper));
    Object::Destroy(target);
    Step(2);
    // The target goes at the end of frame 1, so the Ref is already null when the wait ends in
    // frame 2.
    EXPECT_TRUE(Logged("gone 2"));
}

} // namespace
} // namespace ruckus

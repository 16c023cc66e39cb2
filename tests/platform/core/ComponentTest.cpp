/*
 * Checks the calls a component can schedule by key, the detection of frame hooks, and the
 * shorthands to its object. Spawner makes callbacks that note the frame they ran in, and the
 * fixture advances the engine in quarter-second frames, so expected strings such as "boom@2" give
 * both the call and its time.
 */
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

class Spawner : public ComponentBase<Spawner> {
public:
    std::vector<std::string> calls;

    // The callback captures this, so it may run only while the spawner exists. The frame number is
    // read when the callback runs, not when it is made.
    std::function<void()> Call(std::string what) {
        return [this, what = std::move(what)] {
            calls.push_back(what + "@" + std::to_string(Time::FrameCount()));
        };
    }
};

class OnlyUpdate : public ComponentBase<OnlyUpdate> {
public:
    void Update() override {}
};

class Hidden : public ComponentBase<Hidden> {
private:
    void LateUpdate() override {}
};

class ComponentTest : public ::testing::Test {
protected:
    // Declared before spawner because members are initialised in order, and creating an object
    // needs an engine.
    Engine engine;
    Spawner& spawner = GameObject::Create("Spawner").AddComponent<Spawner>();

    // 0.25 is exact in binary, so the sums hit the delays exactly and rounding can't move a call
    // to another frame.
    void Step(int frames = 1) { engine.RunFrames(frames, 0.25f); }
};

TEST_F(ComponentTest, InvokeCallsOnceAfterTheDelay) {
    spawner.Invoke("Explode", spawner.Call("boom"), 0.5f);
    EXPECT_TRUE(spawner.IsInvoking("Explode"));
    Step(1);
    EXPECT_TRUE(spawner.calls.empty());
    // The delay of 0.5 ends in frame 2; the further frames show that the call doesn't repeat.
    Step(3);
    EXPECT_EQ(spawner.calls, (std::vector<std::string>{"boom@2"}));
    EXPECT_FALSE(spawner.IsInvoking("Explode"));
}

TEST_F(ComponentTest, CancelInvokeCancelsOnlyThatKey) {
    spawner.Invoke("Explode", spawner.Call("boom"), 0.5f);
    spawner.Invoke("Beep", spawner.Call("beep"), 0.5f);
    spawner.CancelInvoke("Explode");
    EXPECT_FALSE(spawner.IsInvoking("Explode"));
    EXPECT_TRUE(spawner.IsInvoking("Beep"));
    Step(3);
    EXPECT_EQ(spawner.calls, (std::vector<std::string>{"beep@2"}));
}

TEST_F(ComponentTest, InvokeRepeatingRunsEveryPeriodUntilCancelled) {
    // Due at 0.25, 0.75 and 1.25 seconds, which are frames 1, 3 and 5.
    spawner.InvokeRepeating("Bonus", spawner.Call("bonus"), 0.25f, 0.5f);
    Step(5);
    EXPECT_EQ(spawner.calls, (std::vector<std::string>{"bonus@1", "bonus@3", "bonus@5"}));
    spawner.CancelInvoke();
    EXPECT_FALSE(spawner.IsInvoking());
    Step(4);
    EXPECT_EQ(spawner.calls.size(), 3u);
}

TEST_F(ComponentTest, ARepeatingCallWithoutAPeriodRunsOnce) {
    spawner.InvokeRepeating("Bad", spawner.Call("once"), 0.0f, 0.0f);
    Step(3);
    EXPECT_EQ(spawner.calls, (std::vector<std::string>{"once@1"}));
}

TEST_F(ComponentTest, ScheduledCallsEndWithTheirComponent) {
    int waves = 0;
    spawner.InvokeRepeating(
        "Wave", [&waves] { ++waves; }, 0.25f, 0.25f);
    Step();
    // Destruction takes effect after the next frame's scheduled calls, so the wave of frame 2
    // still runs.
    Object::Destroy(spawner.GetGameObject());
    Step(4);
    EXPECT_EQ(waves, 2) << "the call of the frame it was destroyed in, then none";
}

TEST_F(ComponentTest, TheFrameVisitsOnlyTheHooksATypeOverrides) {
    GameObject& object = GameObject::Create("Hooks");
    EXPECT_EQ(spawner.FrameHooks(), 0u);
    EXPECT_EQ(object.AddComponent<OnlyUpdate>().FrameHooks(), detail::kUpdateHook);
    // A hook hidden from the engine's view is assumed overridden.
    EXPECT_NE(object.AddComponent<Hidden>().FrameHooks() & detail::kLateUpdateHook, 0u);
}

TEST_F(ComponentTest, ShorthandsReachTheObject) {
    GameObject& object = spawner.GetGameObject();
    object.SetTag("Finish");
    EXPECT_EQ(spawner.Name(), "Spawner");
    EXPECT_TRUE(spawner.CompareTag("Finish"));
    EXPECT_EQ(&spawner.GetTransform(), &object.GetTransform());
    EXPECT_EQ(spawner.GetComponent<Spawner>(), &spawner);
    EXPECT_TRUE(spawner.IsActiveAndEnabled());
    object.SetActive(false);
    EXPECT_FALSE(spawner.IsActiveAndEnabled());
    // Deactivating the object leaves the component's own enabled flag alone.
    EXPECT_TRUE(spawner.Enabled());
}

} // namespace
} // namespace ruckus

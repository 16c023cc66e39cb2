/*
 * Tests a pool that keeps inactive copies of a template and hands them out again. Spawn places and
 * activates a copy, Recycle switches it off and keeps it for the next Spawn, and the counts tell
 * all copies from the waiting ones. A probe component on the template records life-cycle calls,
 * which shows that a reused copy is the same object and not a new one. Engine steps run between
 * calls where starting, routines or destruction need a frame to take effect.
 */
#include "platform/pool/ObjectPool.h"

#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineWaits.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

/// Counts its life-cycle calls and runs a routine that counts frames.
class PoolProbe : public ComponentBase<PoolProbe> {
public:
    int starts = 0;
    int enables = 0;
    int ticks = 0;

    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void RunTicker() { StartRoutine(Ticker()); }

private:
    // The loop has no exit, so the count stops only when something outside ends the routine, which
    // is what recycling must do.
    Routine Ticker() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        Log::SetPrintLevel(LogType::Error);
        original.AddComponent<PoolProbe>();
    }

    // Members are initialized in this order. The template and the pool are obtained without naming
    // an engine, so the engine has to exist before them.
    Engine engine;
    GameObject& original = GameObject::CreateTemplate("Bullet");
    ObjectPool& pool = ObjectPool::Current();
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesOnce) {
    pool.CreatePool(original, 3);
    // A second call for the same template must not add to the first: the total stays 3 and does
    // not become 5.
    pool.CreatePool(original, 2);
    EXPECT_EQ(pool.CountAll(original), 3);
    EXPECT_EQ(pool.CountInactive(original), 3);
}

TEST_F(ObjectPoolTest, SpawnPlacesAndActivatesAndRecycleReusesTheSameCopy) {
    pool.CreatePool(original, 1);
    GameObject& parent = GameObject::Create("Gun");
    GameObject& first = pool.Spawn(original, {1, 2, 3}, Quaternion::Identity, &parent.GetTransform());
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(first.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_TRUE(pool.IsPooled(first));
    // A spawned copy still belongs to the pool but is not waiting in it; the two queries differ
    // only while a copy is out.
    EXPECT_FALSE(pool.IsInPool(first));

    EXPECT_TRUE(pool.Recycle(first));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(pool.IsInPool(first));
    GameObject& second = pool.Spawn(original, {4, 5, 6}, Quaternion::Identity);
    EXPECT_EQ(&second, &first);
    // Spawning without a parent must also detach the copy from the gun it was under during its
    // first use.
    EXPECT_EQ(second.GetTransform().Parent(), nullptr);
    EXPECT_EQ(pool.CountAll(original), 1);
}

TEST_F(ObjectPoolTest, GrowsOnDemandAndKeepsTheExtraCopies) {
    pool.CreatePool(original, 1);
    GameObject& a = pool.Spawn(original, {}, Quaternion::Identity);
    // The single prepared copy is already out, so this call has to make a second one. Both are
    // kept after recycling, so the pool does not shrink back to 1.
    GameObject& b = pool.Spawn(original, {}, Quaternion::Identity);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(pool.CountAll(original), 2);
    pool.Recycle(a);
    pool.Recycle(b);
    EXPECT_EQ(pool.CountInactive(original), 2);
}

TEST_F(ObjectPoolTest, AnUnknownTemplateGetsAPoolOnFirstSpawn) {
    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    EXPECT_TRUE(pool.IsPooled(copy));
    EXPECT_EQ(pool.CountAll(original), 1);
}

TEST_F(ObjectPoolTest, ReactivationDoesNotRerunStartAndRecycleEndsRoutines) {
    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    // Start has not run right after spawning; this step gives it the chance, so the final count of
    // 1 belongs to the first use.
    engine.Step(0.1f);
    auto& probe = *copy.GetComponent<PoolProbe>();
    probe.RunTicker();
    engine.RunFrames(2, 0.1f);
    // Taken just before recycling, so any tick in the three frames that follow would show.
    const int ticksBefore = probe.ticks;
    pool.Recycle(copy);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(probe.ticks, ticksBefore);
    pool.Spawn(original, {}, Quaternion::Identity);
    // Another frame in which Start could wrongly run again. OnEnable, in contrast, is expected
    // once per spawn, so 2.
    engine.Step(0.1f);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.enables, 2);
}

TEST_F(ObjectPoolTest, ForeignAndTwiceReturnedObjectsAreLeftAlone) {
    GameObject& stranger = GameObject::Create("Stranger");
    EXPECT_FALSE(pool.Recycle(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_FALSE(pool.IsPooled(stranger));

    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    EXPECT_TRUE(pool.Recycle(copy));
    // If a second return were accepted, the same copy would be listed twice and could be handed to
    // two users at once.
    EXPECT_FALSE(pool.Recycle(copy));
    EXPECT_EQ(pool.CountInactive(original), 1);
}

TEST_F(ObjectPoolTest, CopiesDestroyedByOthersAreForgotten) {
    pool.CreatePool(original, 2);
    GameObject& taken = pool.Spawn(original, {}, Quaternion::Identity);
    Object::Destroy(taken);
    // Destruction is completed by the step, so the count is read after it. One of the two copies
    // is left.
    engine.Step(0.1f);
    EXPECT_EQ(pool.CountAll(original), 1);
    GameObject& next = pool.Spawn(original, {}, Quaternion::Identity);
    Object::Destroy(next);
    engine.Step(0.1f);
    EXPECT_EQ(pool.CountAll(original), 0);
    // With every copy gone, the pool must still work and build a new one, not hand out a destroyed
    // object.
    EXPECT_TRUE(pool.Spawn(original, {}, Quaternion::Identity).ActiveSelf());
}

TEST(ObjectPoolEngines, EachEngineHasItsOwnPools) {
    Engine first;
    Engine second;
    ObjectPool* firstPool = nullptr;
    {
        // The scope makes the first engine current only within this block. Both engines live to
        // the end of the test, so equal addresses could not come from reused memory.
        const EngineScope scope(first);
        firstPool = &ObjectPool::Current();
    }
    const EngineScope scope(second);
    EXPECT_NE(&ObjectPool::Current(), firstPool);
}

} // namespace
} // namespace ruckus

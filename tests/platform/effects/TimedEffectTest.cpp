/*
 * Checks the play clock of effects: when they start, how long they run and what a restart forgets.
 * ParticleEffect stands in for the plain timing cases, while TrailEffect adds points that are
 * recorded and age as frames pass. Time moves only through the engine's steps, so durations are
 * chosen to fall between frame boundaries where the exact frame matters. The pool tests recycle a
 * copy and spawn again, expecting the same object back with its clock or points reset.
 */
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/TrailEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class TimedEffectTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TimedEffectTest, PlaysOnEnableAndStopsAfterItsDuration) {
    GameObject& object = GameObject::Create("Sparks");
    auto& sparks = object.AddComponent<ParticleEffect>();
    sparks.duration = 0.25f;
    EXPECT_TRUE(sparks.IsPlaying());
    // After 0.2 s the duration of 0.25 s has not run out, and the next step takes the clock to 0.3
    // s. Keeping the limit between two frames avoids depending on float rounding.
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(sparks.IsPlaying());
    engine.Step(0.1f);
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(TimedEffectTest, LoopingPlaysUntilStopped) {
    GameObject& object = GameObject::Create("Fire");
    auto& fire = object.AddComponent<ParticleEffect>();
    fire.loop = true;
    engine.RunFrames(50, 0.1f);
    EXPECT_TRUE(fire.IsPlaying());
    fire.Stop();
    EXPECT_FALSE(fire.IsPlaying());
    // Play starts over instead of resuming: the 5 s already played are dropped and the clock reads
    // 0.
    fire.Play();
    EXPECT_TRUE(fire.IsPlaying());
    EXPECT_FLOAT_EQ(fire.PlayTime(), 0.0f);
}

TEST_F(TimedEffectTest, WithoutPlayOnEnableItWaitsForPlay) {
    GameObject& original = GameObject::CreateTemplate("Muzzle");
    // The flag is set on a template because a component added to a live object starts at once,
    // before the flag could be changed. The spawned copy carries it over.
    original.AddComponent<ParticleEffect>().playOnEnable = false;
    GameObject& copy = ObjectPool::Current().Spawn(original, {}, Quaternion::Identity);
    EXPECT_FALSE(copy.GetComponent<ParticleEffect>()->IsPlaying());
}

TEST_F(TimedEffectTest, PooledCopiesPlayAgainWhenTaken) {
    GameObject& original = GameObject::CreateTemplate("Impact");
    original.AddComponent<ParticleEffect>().duration = 0.1f;
    ObjectPool& pool = ObjectPool::Current();
    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    auto& effect = *copy.GetComponent<ParticleEffect>();
    engine.RunFrames(3, 0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    pool.Recycle(copy);
    // Taking the copy from the pool enables it again, and that alone restarts an effect that had
    // run out.
    pool.Spawn(original, {}, Quaternion::Identity);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(TimedEffectTest, TrailRecordsWhilePlayingAndForgetsOldPoints) {
    GameObject& bullet = GameObject::Create("Bullet");
    auto& trail = bullet.AddComponent<TrailEffect>();
    trail.loop = true;
    // Points are recorded at 0.1 to 0.5 s. At the last step their ages are 0.4, 0.3, 0.2, 0.1 and
    // 0, so a limit of 0.25 keeps the three newest, at x = 2, 3 and 4, with the newest at the
    // back.
    trail.time = 0.25f;
    for (int i = 0; i < 5; ++i) {
        bullet.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        engine.Step(0.1f);
    }
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_EQ(trail.Points().back().position, Vector3(4, 0, 0));
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TimedEffectTest, ARecycledTrailStartsEmpty) {
    GameObject& original = GameObject::CreateTemplate("Tracer");
    original.AddComponent<TrailEffect>().loop = true;
    ObjectPool& pool = ObjectPool::Current();
    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    engine.RunFrames(3, 0.1f);
    pool.Recycle(copy);
    pool.Spawn(original, {5, 0, 0}, Quaternion::Identity);
    // Checked before another step. Points left from the first use would draw a streak from the
    // origin to the new place.
    EXPECT_TRUE(copy.GetComponent<TrailEffect>()->Points().empty());
}

} // namespace
} // namespace ruckus

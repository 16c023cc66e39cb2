/*
 * Runs ParticleEffect through real engine steps and inspects the sprites it leaves for drawing. An
 * effect is configured, started by Play or by being enabled, and then stepped, because particles
 * are born inside a step and not in Play. That delay lets a test, or a pool user, still move the
 * object or change fields after starting it. The tests also follow the sprite list outwards to
 * RenderLists and through a round trip in the ObjectPool.
 */
#include "platform/effects/ParticleEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderLists.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    /// An effect that emits `burst` particles a second long and nothing more.
    ParticleEffect& Burst(int burst, float lifetime = 1.0f) {
        // Adding the component to a live object already starts it with default values, so Play is
        // called again once burst and lifetime are set. Callers can go on changing speed, size or
        // colour until their first Step.
        GameObject& object = GameObject::Create("Burst");
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.burst = burst;
        effect.lifetime = lifetime;
        effect.Play();
        return effect;
    }

    Engine engine;
};

TEST_F(ParticleEffectTest, BurstsWhereItWasPlacedAfterBeingSwitchedOn) {
    // The kill effect is taken from its pool at the origin and moved to the body straight after.
    GameObject& original = GameObject::CreateTemplate("Feathers");
    auto& burst = original.AddComponent<ParticleEffect>();
    burst.burst = 12;
    // Without speed the particles stay at their birth point, so the check below measures where
    // they were emitted.
    burst.speed = 0.0f;
    GameObject& copy = ObjectPool::Current().Spawn(original, {}, Quaternion::Identity);
    copy.GetTransform().SetPosition({5, 1, -3});
    engine.Step(0.01f);
    const auto& feathers = *copy.GetComponent<ParticleEffect>();
    // The count has to be asserted first, because all_of is also true for an empty list.
    ASSERT_EQ(feathers.Sprites().size(), 12u);
    EXPECT_TRUE(std::ranges::all_of(feathers.Sprites(), [](const ParticleSprite& s) {
        return (s.position - Vector3{5, 1, -3}).Magnitude() < 1e-4f;
    }));
}

TEST_F(ParticleEffectTest, ParticlesFlyOutWithinTheSpreadAndFall) {
    auto& sparks = Burst(40);
    // No spread sends the particles straight up, so x stays at 0. After 0.1 s at speed 10 the
    // height is close to 1, less about 0.05 for gravity, and the bound of 0.3 leaves ample room.
    sparks.spread = 0.0f;
    sparks.speed = 10.0f;
    sparks.gravity = 10.0f;
    engine.Step(0.01f);
    engine.RunFrames(5, 0.02f);
    for (const ParticleSprite& spark : sparks.Sprites()) {
        EXPECT_GT(spark.position.y, 0.3f);
        EXPECT_NEAR(spark.position.x, 0.0f, 1e-4f);
        EXPECT_LT(spark.velocity.y, 10.0f);
    }
}

TEST_F(ParticleEffectTest, ParticlesGrowFadeAndDieAtTheEndOfTheirLifetime) {
    auto& smoke = Burst(10, 1.0f);
    smoke.startSize = 1.0f;
    smoke.endSize = 3.0f;
    smoke.startColor = Color::White;
    smoke.endColor = Color::White.WithAlpha(0.0f);
    engine.Step(0.01f);
    // About 0.3 of the one second life has passed here. The checks ask for growth and fading
    // without fixing the curve between the start and end values.
    engine.RunFrames(3, 0.1f);
    ASSERT_FALSE(smoke.Sprites().empty());
    for (const ParticleSprite& puff : smoke.Sprites()) {
        EXPECT_GT(puff.size, 1.0f);
        EXPECT_LT(puff.color.a, 1.0f);
    }
    // These frames bring the time after the burst to at least 1.1 s, past the lifetime of 1 s.
    engine.RunFrames(8, 0.1f);
    EXPECT_TRUE(smoke.Sprites().empty());
}

TEST_F(ParticleEffectTest, AStreamEmitsAtItsRateUntilStoppedAndTheLiveOnesFinish) {
    GameObject& object = GameObject::Create("Fire");
    auto& fire = object.AddComponent<ParticleEffect>();
    fire.loop = true;
    fire.rate = 50.0f;
    fire.lifetime = 10.0f;
    // One second at 50 per second should give 50 particles, and the tolerance of 5 absorbs
    // rounding of the emission to frames. The 10 s lifetime keeps deaths out of the count.
    engine.RunFrames(10, 0.1f);
    EXPECT_NEAR(static_cast<float>(fire.Sprites().size()), 50.0f, 5.0f);
    fire.Stop();
    const size_t alive = fire.Sprites().size();
    engine.RunFrames(5, 0.1f);
    // An equal count shows two things: nothing new is emitted after Stop, and the particles in
    // flight are not removed with it.
    EXPECT_EQ(fire.Sprites().size(), alive);
}

TEST_F(ParticleEffectTest, KeepsAtMostItsLimitOfParticles) {
    auto& flood = Burst(100000);
    engine.Step(0.01f);
    EXPECT_EQ(flood.Sprites().size(), ParticleEffect::kMaxParticles);
}

TEST_F(ParticleEffectTest, TheRendererSeesTheParticlesOnlyWhileTheEffectIsEnabled) {
    auto& effect = Burst(3);
    // Compares addresses, so it looks for this effect's own sprite list and not for equal
    // contents. A count of exactly 1 also catches a list that was registered twice.
    const auto listed = [&] {
        return std::ranges::count(RenderLists::Current().particles, &effect.Sprites()) == 1;
    };
    // Holds before the first step: the list is registered on enabling, even with no particles in
    // it yet.
    EXPECT_TRUE(listed());
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(listed());
    EXPECT_TRUE(effect.Sprites().empty());
}

TEST_F(ParticleEffectTest, APooledCopyStartsAfreshWhenTakenAgain) {
    GameObject& original = GameObject::CreateTemplate("Blood");
    auto& drops = original.AddComponent<ParticleEffect>();
    drops.burst = 6;
    drops.lifetime = 5.0f;
    ObjectPool& pool = ObjectPool::Current();
    GameObject& copy = pool.Spawn(original, {}, Quaternion::Identity);
    auto& effect = *copy.GetComponent<ParticleEffect>();
    engine.Step(0.01f);
    ASSERT_EQ(effect.Sprites().size(), 6u);
    pool.Recycle(copy);
    // The test relies on the pool handing back the copy it just received, since effect still
    // refers to that one. The first six drops live 5 s, so without clearing the count would be 12
    // instead of 6.
    pool.Spawn(original, {2, 0, 0}, Quaternion::Identity);
    engine.Step(0.01f);
    EXPECT_EQ(effect.Sprites().size(), 6u);
}

} // namespace
} // namespace ruckus

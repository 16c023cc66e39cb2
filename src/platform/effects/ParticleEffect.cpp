/*
 * Emits particles and moves them on the CPU, publishing the sprite list to the renderer while the
 * effect is enabled. Play clears the old particles and schedules the burst; each Update then
 * advances the timer, simulates the live particles and emits new ones. Sprites and motions are
 * parallel arrays: index i in both is the same particle, so they must grow, shrink and be
 * reordered together.
 */
#include "platform/effects/ParticleEffect.h"

#include "platform/content/EnumType.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/RenderLists.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ruckus {

namespace {

const EnumType<ParticleShape> particleShapes{"ParticleShape",
                                             {{"Puff", ParticleShape::Puff},
                                              {"Spark", ParticleShape::Spark},
                                              {"Feather", ParticleShape::Feather},
                                              {"Drop", ParticleShape::Drop},
                                              {"Star", ParticleShape::Star}}};

/// A direction within the cone round up whose half angle goes from 0 (spread 0) to all round
/// (spread 1), evenly over the cone's cap.
Vector3 DirectionInCone(float spread) {
    // A sphere's area is spread evenly over height, so a uniform y gives an even spread over the
    // cap. Spread 0 allows only y = 1, 0.5 the upper half, 1 the whole sphere.
    const float lowest = 1.0f - 2.0f * Mathf::Clamp01(spread);
    const float y = Random::Range(lowest, 1.0f);
    const float around = Random::Range(0.0f, 2.0f * Mathf::PI);
    const float flat = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {flat * std::cos(around), y, flat * std::sin(around)};
}

} // namespace

// Lists the settings inherited from TimedEffect (duration, loop, playOnEnable) along with the
// effect's own.
const ComponentType<ParticleEffect> ParticleEffect::contentType{
    "ParticleEffect",
    {Field("duration", &ParticleEffect::duration), Field("loop", &ParticleEffect::loop),
     Field("playOnEnable", &ParticleEffect::playOnEnable), Field("burst", &ParticleEffect::burst),
     Field("rate", &ParticleEffect::rate), Field("lifetime", &ParticleEffect::lifetime),
     Field("speed", &ParticleEffect::speed), Field("spread", &ParticleEffect::spread),
     Field("rise", &ParticleEffect::rise), Field("gravity", &ParticleEffect::gravity),
     Field("drag", &ParticleEffect::drag), Field("startSize", &ParticleEffect::startSize),
     Field("endSize", &ParticleEffect::endSize), Field("spin", &ParticleEffect::spin),
     Field("startColor", &ParticleEffect::startColor), Field("endColor", &ParticleEffect::endColor),
     Field("shape", &ParticleEffect::shape)},
    {Method("Play", &ParticleEffect::Play), Method("Stop", &ParticleEffect::Stop),
     Method("Clear", &ParticleEffect::Clear)}};

void ParticleEffect::OnEnable() {
    // The list holds the address of the vector itself, which stays valid as its contents grow.
    // OnDisable must remove the same address before the effect goes away.
    RenderLists::Current().particles.push_back(&sprites);
    TimedEffect::OnEnable();
}

void ParticleEffect::OnDisable() {
    TimedEffect::OnDisable();
    std::erase(RenderLists::Current().particles, &sprites);
}

void ParticleEffect::OnValidate() {
    TimedEffect::OnValidate();
    if (burst < 0 || rate < 0.0f || lifetime <= 0.0f) {
        Log::Warning("effects",
                     "\"{}\": burst {}, rate {} and lifetime {} must not be negative (lifetime above 0); "
                     "read as 0, 0 and 1",
                     Name(), burst, rate, lifetime);
        // Only values out of range change: burst -3, rate 5 and lifetime 0 become 0, 5 and 1.
        burst = std::max(burst, 0);
        rate = std::max(rate, 0.0f);
        lifetime = lifetime > 0.0f ? lifetime : 1.0f;
    }
}

void ParticleEffect::Play() {
    TimedEffect::Play();
    owed = 0.0f;
    pendingBurst = burst;
}

void ParticleEffect::Clear() {
    sprites.clear();
    motions.clear();
}

void ParticleEffect::Update() {
    // Read before the base update, which may stop the effect, so the frame in which the duration
    // runs out still emits.
    const bool emitting = IsPlaying();
    TimedEffect::Update();
    const float seconds = Time::DeltaTime();
    // Simulating before emitting keeps new particles from ageing or moving in the frame they
    // appear.
    Simulate(seconds);
    // The exchange takes the burst once. It does not depend on emitting, so an effect with
    // duration 0 still bursts.
    Emit(std::exchange(pendingBurst, 0));
    if (emitting && rate > 0.0f) {
        // The fraction carries over so that low rates work at high frame rates: at 50 a second and
        // 0.016 s a frame, owed reaches 0.8 and emits none, then 1.6 and emits one, keeping 0.6.
        owed += rate * seconds;
        const int due = static_cast<int>(owed);
        owed -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleEffect::Emit(int count) {
    const Transform& pose = GetTransform();
    const Vector3 origin = pose.Position();
    const Quaternion rotation = pose.Rotation();
    // Particles over the limit are dropped, not postponed, since the caller has already taken them
    // off owed.
    for (int i = 0; i < count && sprites.size() < kMaxParticles; ++i) {
        ParticleSprite sprite;
        sprite.position = origin;
        // The cone turns with the object, but rise is added along world up. A speed of 2 gives 0.8
        // to 2 before rise.
        sprite.velocity =
            rotation * DirectionInCone(spread) * (speed * Random::Range(0.4f, 1.0f)) + Vector3::Up * rise;
        sprite.size = startSize;
        sprite.rotation = Random::Range(0.0f, 2.0f * Mathf::PI);
        sprite.color = startColor;
        sprite.shape = shape;
        sprites.push_back(sprite);
        motions.push_back({0.0f, lifetime * Random::Range(0.6f, 1.0f), Random::Range(-spin, spin)});
    }
}

void ParticleEffect::Simulate(float seconds) {
    // Clamped because a long frame would otherwise reverse the motion: drag 3 over 0.5 s would
    // give -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    size_t alive = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        Motion motion = motions[i];
        motion.age += seconds;
        if (motion.age >= motion.lifetime) {
            continue;
        }
        ParticleSprite sprite = sprites[i];
        sprite.velocity = sprite.velocity * keep + Vector3::Down * (gravity * seconds);
        sprite.position += sprite.velocity * seconds;
        sprite.rotation += motion.spin * seconds;
        const float t = motion.age / motion.lifetime;
        sprite.size = Mathf::Lerp(startSize, endSize, t);
        sprite.color = Color::Lerp(startColor, endColor, t);
        // Packs survivors to the front in order. alive never exceeds i, so no unread entry is
        // overwritten: if index 1 of five expires, 2 to 4 move to 1 to 3 and both arrays shrink to
        // four.
        sprites[alive] = sprite;
        motions[alive] = motion;
        ++alive;
    }
    sprites.resize(alive);
    motions.resize(alive);
}

} // namespace ruckus

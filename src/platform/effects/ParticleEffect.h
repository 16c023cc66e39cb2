#pragma once

#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"
#include "platform/effects/TimedEffect.h"
#include "platform/math/Color.h"
#include "platform/render/ParticleSprite.h"

#include <vector>

namespace ruckus {

/// A burst or stream of particles (muzzle flashes, impacts, blood, explosions, fire, smoke):
/// `burst` particles when it starts, then `rate` a second while it plays. Each flies out along
/// its object's up axis, within `spread` (0 a straight jet, 1 every way), at up to `speed`
/// metres a second plus `rise` upwards, falls with `gravity`, slows with `drag` (a share of its
/// speed lost each second), and over its `lifetime` grows from `startSize` to `endSize` and
/// turns from `startColor` to `endColor` (alpha included). Particles move in the world, on game
/// time; stopping ends the emission and lets the live ones finish. The burst comes out on the
/// first frame after Play.
class ParticleEffect : public ComponentBase<ParticleEffect, TimedEffect> {
public:
    int burst = 0;
    float rate = 0.0f;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float spread = 0.5f;
    float rise = 0.0f;
    float gravity = 0.0f;
    float drag = 0.0f;
    float startSize = 0.3f;
    float endSize = 0.1f;
    /// Radians a second a particle may turn, either way.
    float spin = 0.0f;
    Color startColor = Color::White;
    Color endColor = Color::White.WithAlpha(0.0f);
    ParticleShape shape = ParticleShape::Puff;

    /// The most particles one effect keeps alive; more are not emitted.
    static constexpr size_t kMaxParticles = 200;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Play() override;
    void Clear() override;
    void OnValidate();

    const std::vector<ParticleSprite>& Sprites() const { return sprites; }

    static const ComponentType<ParticleEffect> contentType;

private:
    struct Motion {
        float age = 0.0f;
        float lifetime = 1.0f;
        float spin = 0.0f;
    };

    void Emit(int count);
    void Simulate(float seconds);

    std::vector<ParticleSprite> sprites;
    std::vector<Motion> motions;
    float owed = 0.0f;
    /// The burst waits for the first frame, so an effect placed right after it is switched on
    /// bursts where it was placed.
    int pendingBurst = 0;
};

} // namespace ruckus

#pragma once

#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"
#include "platform/effects/TimedEffect.h"

namespace ruckus {

/// A burst or stream of particles (muzzle flashes, impacts, blood, explosions, fire). For now it
/// keeps only its timing; how it looks comes with the renderer.
class ParticleEffect : public ComponentBase<ParticleEffect, TimedEffect> {
public:
    static const ComponentType<ParticleEffect> contentType;
};

} // namespace ruckus

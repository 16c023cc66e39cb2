#include "platform/effects/ParticleEffect.h"

namespace ruckus {

const ComponentType<ParticleEffect> ParticleEffect::contentType{
    "ParticleEffect",
    {Field("duration", &ParticleEffect::duration), Field("loop", &ParticleEffect::loop),
     Field("playOnEnable", &ParticleEffect::playOnEnable)},
    {Method("Play", &ParticleEffect::Play), Method("Stop", &ParticleEffect::Stop),
     Method("Clear", &ParticleEffect::Clear)}};

} // namespace ruckus

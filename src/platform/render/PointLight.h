#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"

namespace ruckus {

class ParticleEffect;

/// A coloured light shining all round its object out to `range` metres: a lamp, a fire, a
/// muzzle flash. Each frame the scene is lit by the few of them nearest the camera that it
/// sees (SceneRenderer::kMostPointLights). With `whileEffectPlays` it shines only while the
/// particle effect on its object has particles alive, as a flash does.
class PointLight : public ComponentBase<PointLight> {
public:
    Color color = Color::White;
    float intensity = 1.0f;
    float range = 6.0f;
    bool whileEffectPlays = false;

    bool Shining() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    const ParticleEffect* effect = nullptr;
};

} // namespace ruckus

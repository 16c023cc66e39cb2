/*
 * Keeps enabled point lights in the current engine's list and decides whether each one shines at
 * the moment.
 */
#include "platform/render/PointLight.h"

#include "platform/content/ComponentType.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/render/RenderLists.h"

namespace ruckus {

namespace {

const ComponentType<PointLight> type{
    "PointLight",
    {Field("color", &PointLight::color), Field("intensity", &PointLight::intensity),
     Field("range", &PointLight::range), Field("whileEffectPlays", &PointLight::whileEffectPlays)}};

} // namespace

bool PointLight::Shining() const {
    if (intensity <= 0.0f || range <= 0.0f) {
        return false;
    }
    // With whileEffectPlays set but no effect found, the light stays dark.
    return !whileEffectPlays || (effect != nullptr && !effect->Sprites().empty());
}

void PointLight::OnEnable() {
    // Looked up only here, so Shining uses the pointer found at the last enable.
    effect = GetComponent<ParticleEffect>();
    RenderLists::Current().pointLights.push_back(this);
}

void PointLight::OnDisable() {
    std::erase(RenderLists::Current().pointLights, this);
}

} // namespace ruckus

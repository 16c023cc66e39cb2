/*
 * Keeps enabled lights in the current render lists, in the order they were enabled. Main() takes
 * the front one, so disabling it promotes the next, and an empty list gives null.
 */
#include "platform/render/Light.h"

#include "platform/content/ComponentType.h"
#include "platform/render/RenderLists.h"

namespace ruckus {

namespace {

const ComponentType<Light> type{"Light",
                                {Field("color", &Light::color), Field("intensity", &Light::intensity)}};

} // namespace

Light* Light::Main() {
    const auto& lights = RenderLists::Current().lights;
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    RenderLists::Current().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(RenderLists::Current().lights, this);
}

} // namespace ruckus

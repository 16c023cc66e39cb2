#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"

namespace ruckus {

/// A scene's ambient light and fog, set from content: while enabled, its values are the
/// current engine's RenderSettings.
class EnvironmentLighting : public ComponentBase<EnvironmentLighting> {
public:
    RenderSettings settings;

    void OnEnable() override { RenderSettings::Current() = settings; }
};

} // namespace ruckus

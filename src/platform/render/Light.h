#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"

namespace ruckus {

/// A directional light shining along its object's forward axis. The first enabled one lights
/// the scene; with none, light falls straight down at intensity 1.
class Light : public ComponentBase<Light> {
public:
    Color color = Color::White;
    float intensity = 1.0f;

    /// The light of the current engine, or null.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ruckus

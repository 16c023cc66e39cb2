#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"

#include <string>

namespace ruckus {

/// The settings keeper: lives for the whole run and applies, in every scene, the settings that
/// reach beyond one screen: the rainbow name on every label that shows the player's name, and
/// the frame-rate counter. A second keeper (the first scene loaded again) removes itself.
class GlobalSettingsManager : public ComponentBase<GlobalSettingsManager> {
public:
    /// Turns of the colour wheel per second, as a hue step.
    static constexpr float RainbowSpeed = 0.8f;

    static GlobalSettingsManager* instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The rainbow colour at game time `time`: full saturation and brightness.
    static Color RainbowColour(float time);

private:
    static void ColourName();
    static void KeepFpsCounter();
};

} // namespace ruckus

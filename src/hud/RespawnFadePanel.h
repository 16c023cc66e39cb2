#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <optional>

namespace ruckus {

class Image;

/// The short fade over the screen when the local player respawns. Sits on the panel it shows.
class RespawnFadePanel : public ComponentBase<RespawnFadePanel> {
public:
    static constexpr float kDarkAlpha = 0.75f;
    static constexpr float kFadeInSeconds = 0.6f;
    static constexpr float kHoldSeconds = 0.9f;

    Ref<Image> fadeImg;

    /// Shows the panel, fades the image in, holds it, then hides the panel.
    void Show();

private:
    Routine Fade();
    void SetAlpha(float alpha) const;

    RoutineHandle fading;
    /// The alpha the running fade ends at.
    std::optional<float> fadeTarget;
};

} // namespace ruckus

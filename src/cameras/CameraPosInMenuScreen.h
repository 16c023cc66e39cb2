#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// The menu camera's slow sway: every frame the object (the menu camera or the anchor it rides
/// on) stands off its start position by a small figure of eight in its parent's x and y.
class CameraPosInMenuScreen : public ComponentBase<CameraPosInMenuScreen> {
public:
    /// Radians of the sway per second of game time.
    float speed = 0.5f;
    /// How far the sway reaches, in world units.
    float amount = 0.05f;

    void Start() override;
    void Update() override;

    /// The offset from the start position at a moment of game time.
    Vector3 Sway(float time) const;

private:
    Vector3 startPosition;
};

} // namespace ruckus

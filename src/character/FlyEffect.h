#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Floating pickups: bobs its object up and down about the height it started at and turns it
/// about the world up axis.
class FlyEffect : public ComponentBase<FlyEffect> {
public:
    float amplitude = 0.5f;
    /// Radians of the bob per second of game time.
    float speed = 2.0f;
    /// Degrees per second.
    float rotationSpeed = 20.0f;

    void Start() override;
    void Update() override;

private:
    float startHeight = 0.0f;
};

} // namespace ruckus

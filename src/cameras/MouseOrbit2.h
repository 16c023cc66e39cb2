#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Transform;

/// A showcase camera the mouse orbits round a target: the mouse's sideways motion turns it, its
/// up and down motion tilts it within limits, the wheel brings it nearer or further; a wall
/// between the target and the camera brings the camera in front of it.
class MouseOrbit2 : public ComponentBase<MouseOrbit2> {
public:
    Ref<Transform> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;

    void Start() override;
    void LateUpdate() override;

private:
    /// Degrees.
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace ruckus

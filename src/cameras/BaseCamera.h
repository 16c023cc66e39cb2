#pragma once

#include "platform/core/Component.h"

namespace ruckus {

class Camera;
class Transform;

/// A behaviour that drives the main camera from its own object. Several sit on the main camera;
/// the camera switcher enables one at a time through these operations.
class BaseCamera : public Component {
public:
    /// Enables the component.
    virtual void Enable();
    virtual void Disable() {}
    /// Gives the behaviour the object it follows.
    virtual void SetTarget(Transform*) {}
    virtual void EnterSniperMode() {}

    /// The field of view the settings screen stored under "Custom_FOV_Value", or fallback when
    /// there is none; a stored value outside 1..179 degrees is clamped, one that is no number
    /// gives the fallback.
    static float StoredFieldOfView(float fallback);

protected:
    BaseCamera() = default;
    BaseCamera(const BaseCamera&) = default;

    /// The camera device of this object; the main camera when the object has none.
    Camera* Cam() const;
};

} // namespace ruckus

#pragma once

#include "cameras/BaseCamera.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// Rides on an aircraft's camera mount: every frame after the aircraft has moved, the camera
/// stands where the mount is and looks where it looks, leaving out the aircraft's roll so the
/// horizon stays level. (It follows the mount rather than becoming its child, so a wreck removed
/// with the camera on it cannot take the camera along.)
class HeliCamera : public ComponentBase<HeliCamera, BaseCamera> {
public:
    /// The camera mount.
    Ref<Transform> Target;

    void Enable() override;
    void Disable() override;
    void SetTarget(Transform* target) override;
    void LateUpdate() override;
};

} // namespace ruckus

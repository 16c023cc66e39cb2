#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// Holds a bone at fixed Euler angles against the animation, after every frame while enabled.
/// The death pose frees the bone by disabling it.
class BoneRotation : public ComponentBase<BoneRotation> {
public:
    Ref<Transform> bone;
    /// Degrees.
    Vector3 wantedRotation;
    /// The angles are the bone's local ones, else its world ones.
    bool isLocal = false;

    void LateUpdate() override;
    void SetZAngle(float z) { wantedRotation.z = z; }
};

} // namespace ruckus

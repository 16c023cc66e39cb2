#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace ruckus {

class Transform;

/// A showcase camera that takes one of several viewpoints around a target (offsets in the
/// target's frame) and glides to it, turning as the target is turned, or jumps there.
class CameraFollower : public ComponentBase<CameraFollower> {
public:
    Ref<Transform> cameraTarget;
    std::vector<Vector3> points;
    /// The viewpoint taken; one beyond the list counts as its nearest end.
    int currentPointIndex = 0;
    bool smooth = true;
    /// The glide's rate, per second.
    float speed = 10.0f;

    void LateUpdate() override;
};

} // namespace ruckus

/*
 * Moves the camera to a chosen viewpoint around its target, either at once or by closing part of
 * the gap each frame.
 */
#include "cameras/CameraFollower.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<CameraFollower> type{
    "CameraFollower",
    {Field("cameraTarget", &CameraFollower::cameraTarget), Field("points", &CameraFollower::points),
     Field("currentPointIndex", &CameraFollower::currentPointIndex), Field("smooth", &CameraFollower::smooth),
     Field("speed", &CameraFollower::speed)}};

} // namespace

void CameraFollower::LateUpdate() {
    const Transform* target = cameraTarget.Get();
    if (target == nullptr || points.empty()) {
        return;
    }
    // With three points, index 7 becomes 2 and -1 becomes 0. The empty list is turned away above,
    // since the upper bound would then be -1, below the lower one.
    const int index = std::clamp(currentPointIndex, 0, static_cast<int>(points.size()) - 1);
    const Vector3 goal = target->TransformPoint(points[static_cast<size_t>(index)]);
    Transform& camera = GetTransform();
    if (!smooth) {
        camera.SetPositionAndRotation(goal, target->Rotation());
        return;
    }
    // A share of the remaining gap, not a fixed distance: at speed 10 and a 0.016 s frame the
    // camera covers 16 % of what is left, so it slows as it gets near.
    const float step = Time::DeltaTime() * speed;
    camera.SetPositionAndRotation(Vector3::Lerp(camera.Position(), goal, step),
                                  Quaternion::Slerp(camera.Rotation(), target->Rotation(), step));
}

} // namespace ruckus

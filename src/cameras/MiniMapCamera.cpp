/*
 * Sets position from the target but rotation from fixed world directions, so a turning target
 * doesn't turn the map; without a target the camera stays as it was.
 */
#include "cameras/MiniMapCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Transform.h"

namespace ruckus {

namespace {

const ComponentType<MiniMapCamera> type{
    "MiniMapCamera", {Field("target", &MiniMapCamera::target), Field("height", &MiniMapCamera::height)}};

} // namespace

void MiniMapCamera::LateUpdate() {
    const Transform* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    GetTransform().SetPosition(followed->Position() + Vector3::Up * height);
    // Looking straight down, north (+z) up on the map.
    GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Down, Vector3::Forward));
}

} // namespace ruckus

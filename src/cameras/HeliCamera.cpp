#include "cameras/HeliCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Transform.h"

namespace ruckus {

namespace {

const ComponentType<HeliCamera> type{"HeliCamera"};

} // namespace

void HeliCamera::Enable() {
    SetEnabled(true);
    GetTransform().SetParent(nullptr);
}

void HeliCamera::Disable() {
    SetEnabled(false);
    Target = {};
}

void HeliCamera::SetTarget(Transform* target) {
    Target = Ref<Transform>(target);
    LateUpdate();
}

void HeliCamera::LateUpdate() {
    if (const Transform* mount = Target.Get()) {
        GetTransform().SetPositionAndRotation(mount->Position(), mount->Rotation());
    }
}

} // namespace ruckus

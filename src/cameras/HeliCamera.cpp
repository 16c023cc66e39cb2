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
    const Transform* mount = Target.Get();
    if (mount == nullptr) {
        return;
    }
    const Transform* carrier = mount->Parent();
    if (carrier == nullptr) {
        GetTransform().SetPositionAndRotation(mount->Position(), mount->Rotation());
        return;
    }
    // The mount as the carrier would hold it without its roll: a banking plane keeps the horizon
    // level on the screen (a helicopter never rolls, only its body leans).
    const Quaternion level = Quaternion::LookRotation(carrier->Forward(), Vector3::Up);
    GetTransform().SetPositionAndRotation(carrier->Position() + level * mount->LocalPosition(),
                                          level * mount->LocalRotation());
}

} // namespace ruckus

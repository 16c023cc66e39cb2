/*
 * Takes its rotation from the main camera's forward and up, not from the direction to it, so the
 * object stays parallel to the screen; without a main camera its rotation is left alone.
 */
#include "cameras/LookAtCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace ruckus {

namespace {

const ComponentType<LookAtCamera> type{"LookAtCamera"};

} // namespace

void LookAtCamera::Update() {
    if (const Camera* main = Camera::Main()) {
        const Transform& camera = main->GetTransform();
        GetTransform().SetRotation(Quaternion::LookRotation(camera.Forward(), camera.Up()));
    }
}

} // namespace ruckus

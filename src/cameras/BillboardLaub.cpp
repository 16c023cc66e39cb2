/*
 * Turns a picture towards the main camera each frame and hides it while it is behind the camera.
 */
#include "cameras/BillboardLaub.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<BillboardLaub> type{"BillboardLaub"};

} // namespace

void BillboardLaub::Update() {
    const Camera* main = Camera::Main();
    if (main == nullptr) {
        return;
    }
    const Transform& camera = main->GetTransform();
    Transform& own = GetTransform();
    // With the camera at the origin looking along +z, a picture at z = 5 gives 5 and shows; at z =
    // -5 it gives -5 and is hidden.
    const bool inFront = Vector3::Dot(camera.Forward(), own.Position() - camera.Position()) > 0.0f;
    if (inFront) {
        Vector3 eye = camera.Position();
        // Taking the picture's own height keeps the turn level, so it does not tilt.
        eye.y = own.Position().y;
        // A camera straight above or below leaves no direction to look in, so the last rotation
        // stays.
        if ((eye - own.Position()).SqrMagnitude() > 0.0f) {
            own.LookAt(eye);
        }
    }
    if (MeshRenderer* look = GetComponent<MeshRenderer>()) {
        look->SetEnabled(inFront);
    }
}

} // namespace ruckus

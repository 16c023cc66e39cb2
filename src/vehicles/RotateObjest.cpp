/*
 * Turns an object steadily, scaling each step by the frame time.
 */
#include "vehicles/RotateObjest.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ruckus {

namespace {

const ComponentType<RotateObjest> type{"RotateObjest", {Field("angles", &RotateObjest::angles)}};

} // namespace

void RotateObjest::Update() {
    Transform& transform = GetTransform();
    // Multiplying on the right turns it about its own axes, not its parent's.
    transform.SetLocalRotation(transform.LocalRotation() * Quaternion::Euler(angles * Time::DeltaTime()));
}

} // namespace ruckus

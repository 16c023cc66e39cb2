#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// Turns its object every frame by angles (degrees per second about its local x, y and z axes):
/// a propeller, a wheel on a stand.
class RotateObjest : public ComponentBase<RotateObjest> {
public:
    Vector3 angles;

    void Update() override;
    void StartRotating() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    void SetSpeed(Vector3 speeds) { angles = speeds; }
};

} // namespace ruckus

#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// A showcase camera that bobs like a walker's head while the movement keys are held and settles
/// back where it started when they are let go.
class RealisticCamera : public ComponentBase<RealisticCamera> {
public:
    float bobFreq = 5.0f;
    float bobHor = 0.1f;
    float bobVer = 0.1f;
    float rotSmooth = 10.0f;

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 startPosition;
    float timer = 0.0f;
};

} // namespace ruckus

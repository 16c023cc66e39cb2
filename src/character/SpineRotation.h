#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// Keeps the spine angles it is given; the upper body's pitch itself is set by the character's
/// animation side.
class SpineRotation : public ComponentBase<SpineRotation> {
public:
    Ref<Transform> bone;
    Ref<Transform> parentPivot;
    Ref<Transform> spineRef;
    /// The last angles passed to SetEulers, in degrees.
    Vector3 e;

    void SetEulers(Vector3 angles) { e = angles; }
};

} // namespace ruckus

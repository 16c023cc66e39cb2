#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Transform;

/// The minimap's camera: after every frame it stands height above its target, looking down at it.
class MiniMapCamera : public ComponentBase<MiniMapCamera> {
public:
    Ref<Transform> target;
    float height = 15.0f;

    void LateUpdate() override;
};

} // namespace ruckus

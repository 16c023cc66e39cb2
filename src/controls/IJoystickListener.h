#pragma once

#include "platform/math/Vector2.h"

namespace ruckus {

/// Receives the movement joystick's output every frame.
class IJoystickListener {
public:
    virtual ~IJoystickListener() = default;
    /// delta: x sideways to the right, y forward; its length is at most 1.
    virtual void SetDelta(Vector2 delta) = 0;
};

} // namespace ruckus

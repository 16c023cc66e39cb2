#pragma once

#include "platform/math/Vector2.h"

namespace ruckus {

/// Where a touch is in its life. A touch is Began on its first frame and Ended (or Canceled, when
/// the system took it away) on its last; in between it is Moved on frames it moved, else Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    /// Small and stable for the touch's life: the lowest number no other listed touch holds.
    int fingerId = 0;
    /// Pixels from the bottom-left corner of the screen, y up.
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace ruckus

#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Press, release and click of a pointer (a finger or the mouse) on this object's rectangle, for
/// controls that act on the press itself (a fire button, a joystick area, a look area). The
/// object, or a child of it, needs a raycast target graphic. Each finger is routed on its own, so
/// several fingers press several controls at once. Listeners read positions from the Input facade.
///
/// The release goes to the object that took the press, wherever the finger is then; the click
/// follows it only when the finger is still over the object.
class PointerEvents : public ComponentBase<PointerEvents> {
public:
    BoundEvent<> onPointerDown;
    BoundEvent<> onPointerUp;
    BoundEvent<> onClick;
};

} // namespace ruckus

#pragma once

#include "platform/core/Event.h"

namespace ruckus {

class Engine;

/// The mouse pointer of one engine. Locked, it is hidden and held by the window, so mouse
/// movement turns the view without the pointer ever reaching the window's edge; the pointer then
/// presses no interface, and the mouse position follows the movement without bounds. Unlocked,
/// it is an ordinary pointer that presses the interface as a finger does.
class Cursor {
public:
    static bool Locked();
    /// Locks or frees the pointer of the current engine; the window follows at once.
    static void SetLocked(bool locked);
    /// Raised with the new state whenever the current engine's pointer is locked or freed.
    static Event<bool>& LockChanged();

    static bool LockedIn(Engine& engine);
    static Event<bool>& LockChangedIn(Engine& engine);
};

} // namespace ruckus

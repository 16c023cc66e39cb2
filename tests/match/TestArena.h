#pragma once

#include "modes/ArenaScript.h"

namespace ruckus::test {

/// An arena made in the current scene: five points in each of the respawn, team A and team B
/// containers (team A's at x -20, team B's at x 20, the others at x 0; 1 apart along z, 0.1 above
/// the ground) and the hidden point 50 below the ground.
ArenaScript& BuildTestArena();

} // namespace ruckus::test

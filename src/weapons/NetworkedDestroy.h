#pragma once

namespace ruckus {

class GameObject;

/// Removing an object for every client: a spawned networked object through the room (its owner
/// or the master client may); an object placed in the map, networked or not, only here, since
/// every client holds its own copy of the map.
class NetworkedDestroy {
public:
    static void Destroy(GameObject& object);
};

} // namespace ruckus

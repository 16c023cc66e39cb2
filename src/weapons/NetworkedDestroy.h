#pragma once

namespace ruckus {

class GameObject;

/// Removing an object for every client: a networked object through the room (the owner or the
/// master client may), a plain local one here.
class NetworkedDestroy {
public:
    static void Destroy(GameObject& object);
};

} // namespace ruckus

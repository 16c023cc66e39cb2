/*
 * Picks between network and local removal: only an object with a positive view id that is not a
 * scene view goes through the network.
 */
#include "weapons/NetworkedDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"

namespace ruckus {

void NetworkedDestroy::Destroy(GameObject& object) {
    const NetView* view = object.GetComponent<NetView>();
    if (view != nullptr && view->ViewId() > 0 && !view->IsSceneView()) {
        Network::Destroy(object);
    } else {
        Object::Destroy(object);
    }
}

} // namespace ruckus

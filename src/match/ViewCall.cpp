/*
 * Tells networked objects from local ones and picks the matching way to destroy them.
 */
#include "match/ViewCall.h"

#include "platform/core/GameObject.h"
#include "platform/net/Network.h"

namespace ruckus {

const NetView* ViewCall::ViewOf(const Component& component) {
    const NetView* view = component.GetComponent<NetView>();
    // A view whose id is 0 or below counts as none, so callers need only a null check.
    return view != nullptr && view->ViewId() > 0 ? view : nullptr;
}

void ViewCall::DestroyEverywhere(Component& component) {
    if (ViewOf(component) != nullptr) {
        Network::Destroy(component.GetGameObject());
    } else {
        Object::Destroy(component.GetGameObject());
    }
}

} // namespace ruckus

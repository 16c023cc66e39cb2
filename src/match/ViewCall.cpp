#include "match/ViewCall.h"

namespace ruckus {

const NetView* ViewCall::ViewOf(const Component& component) {
    const NetView* view = component.GetComponent<NetView>();
    return view != nullptr && view->ViewId() > 0 ? view : nullptr;
}

} // namespace ruckus

/*
 * Starts a timer on each enabling that deactivates the object, cancelling a pending one first so a
 * reshown notice gets its full time.
 */
#include "hud/AutoHideAfter.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const ComponentType<AutoHideAfter> type{"AutoHideAfter"};

constexpr const char* kHide = "hide";

} // namespace

void AutoHideAfter::OnEnable() {
    CancelInvoke(kHide);
    Invoke(
        kHide, [this] { GetGameObject().SetActive(false); }, kShownSeconds);
}

} // namespace ruckus

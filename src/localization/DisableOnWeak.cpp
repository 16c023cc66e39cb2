/*
 * Asks Device once, in Start, and sets the active state of the whole object, not just this
 * component.
 */
#include "localization/DisableOnWeak.h"

#include "localization/Device.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const ComponentType<DisableOnWeak> type{"DisableOnWeak"};

} // namespace

void DisableOnWeak::Start() {
    GetGameObject().SetActive(!Device::isWeakDevice());
}

} // namespace ruckus

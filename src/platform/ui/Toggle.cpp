/*
 * Keeps an on/off state, its checkmark and its listeners in step; taps through Click take the same
 * path as changes from code.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

const ComponentType<Toggle> Toggle::contentType{
    "Toggle",
    {Field("interactable", &Toggle::interactable), Field("isOn", &Toggle::isOn),
     Field("onValueChanged", &Toggle::onValueChanged), Field("checkmark", &Toggle::checkmark)}};

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    // Runs even when notify is false, and before the listeners, so they find the checkmark already
    // updated.
    ShowCheckmark();
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

bool Toggle::Click() {
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!isOn);
    return true;
}

void Toggle::ShowCheckmark() {
    if (checkmark) {
        checkmark->SetActive(isOn);
    }
}

} // namespace ruckus

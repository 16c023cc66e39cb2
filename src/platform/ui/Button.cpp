/*
 * Registers the button's content fields and turns a press into its click event while the button is
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<Button> type{
    "Button", {Field("interactable", &Button::interactable), Field("onClick", &Button::onClick)}};

} // namespace

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

} // namespace ruckus
